// Time the hints take for a human seat: the capture risk of one move (what a first touch on a token computes for
// the landing marker's mark), over every legal move of every choice met in twelve seeded four-seat matches of
// normal bots played by the rules core; the median, the 99th percentile and the longest in microseconds of this
// thread's processor time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <utility>
#include <vector>

#include "bots/strategy.h"
#include "rules/capture_risk.h"
#include "rules/moves.h"
#include "rules/turns.h"

namespace {

// The positions after each legal move of each choice met, with the slot that moved.
const std::vector<std::pair<rules::Position, int>>& landings() {
    static const std::vector<std::pair<rules::Position, int>> all = [] {
        std::vector<std::pair<rules::Position, int>> out;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            std::mt19937_64 rng(seed);
            std::uniform_int_distribution<int> die(1, 6);
            rules::Position p = rules::newGame({true, true, true, true}, int(seed % 4));
            while (p.stage != rules::Stage::Over) {
                if (p.stage == rules::Stage::Throw) {
                    p = rules::throwDie(p, die(rng)).next;
                } else if (p.stage == rules::Stage::Choose) {
                    for (int slot : rules::legalMoves(p, p.count)) out.emplace_back(rules::apply(p, slot).next, slot);
                    p = rules::apply(p, bots::chooseMove(bots::BotLevel::Normal, p, p.count)).next;
                } else {
                    p = rules::handOver(p).next;
                }
            }
        }
        return out;
    }();
    return all;
}

double cpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

void BM_captureRisk(benchmark::State& state) {
    const auto& cases = landings();
    std::vector<double> us;
    double sink = 0;
    for (auto _ : state) {
        for (const auto& [p, slot] : cases) {
            const double t0 = cpuUs();
            sink += rules::captureChance(p, slot);
            us.push_back(cpuUs() - t0);
        }
    }
    benchmark::DoNotOptimize(sink);
    std::sort(us.begin(), us.end());
    state.counters["moves"] = double(cases.size());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
}
BENCHMARK(BM_captureRisk)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
