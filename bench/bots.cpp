// Time the search bots take per move, over the choices of seeded four-seat matches played by the rules core:
// the median and the 99th percentile per level (counters median_ms and p99_ms), on one core.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "bots/strategy.h"
#include "rules/moves.h"
#include "rules/turns.h"

namespace {

// The choices met in a few seeded matches of four normal bots: the positions a bot must decide in.
const std::vector<rules::Position>& choices() {
    static const std::vector<rules::Position> all = [] {
        std::vector<rules::Position> out;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            std::mt19937_64 rng(seed);
            std::uniform_int_distribution<int> die(1, 6);
            rules::Position p = rules::newGame({true, true, true, true}, int(seed % 4));
            while (p.stage != rules::Stage::Over) {
                if (p.stage == rules::Stage::Throw) {
                    p = rules::throwDie(p, die(rng)).next;
                } else if (p.stage == rules::Stage::Choose) {
                    if (rules::legalMoves(p, p.count).size > 1) out.push_back(p);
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

void BM_botMove(benchmark::State& state) {
    const auto level = bots::BotLevel(state.range(0));
    const auto& positions = choices();
    std::vector<double> ms;
    std::size_t i = 0;
    for (auto _ : state) {
        const rules::Position& p = positions[i++ % positions.size()];
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bots::chooseMove(level, p, p.count));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(BM_botMove)->Arg(int(bots::BotLevel::Hard))->Arg(int(bots::BotLevel::Expert))->Unit(benchmark::kMillisecond)
    ->Iterations(2000);

}  // namespace
