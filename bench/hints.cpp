// Time the hints take for a human seat: the capture risk of one move (what a first touch on a token computes for
// the landing marker's mark), over every legal move of every choice met in twelve seeded four-seat matches of
// normal bots played by the rules core; the median, the 99th percentile and the longest in microseconds of this
// thread's processor time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core_matches.h"
#include "rules/capture_risk.h"
#include "rules/moves.h"

namespace {

// The positions after each legal move of each choice met, with the slot that moved.
const std::vector<std::pair<rules::Position, int>>& landings() {
    static const std::vector<std::pair<rules::Position, int>> all = [] {
        std::vector<std::pair<rules::Position, int>> out;
        bench::playCoreMatches(12, [&](const rules::Position& p) {
            for (int slot : rules::legalMoves(p, p.count)) out.emplace_back(rules::apply(p, slot).next, slot);
        });
        return out;
    }();
    return all;
}

void BM_captureRisk(benchmark::State& state) {
    const auto& cases = landings();
    std::vector<double> us;
    double sink = 0;
    for (auto _ : state) {
        for (const auto& [p, slot] : cases) {
            const double t0 = bench::threadCpuMs() * 1e3;
            sink += rules::captureChance(p, slot);
            us.push_back(bench::threadCpuMs() * 1e3 - t0);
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
