// Time the search bots take per move, over every choice with more than one legal move met in twelve seeded
// four-seat matches of normal bots played by the rules core: the median, the 99th percentile and the longest per
// level, on one core (build Release: scripts/tournament's build-release has the benchmarks when configured with
// -DBREVALO_BENCH=ON, or build/ as scripts/build makes it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bots/strategy.h"
#include "core_matches.h"
#include "rules/moves.h"

namespace {

// The choices met in a few seeded matches of four normal bots: the positions a bot must decide in.
const std::vector<rules::Position>& choices() {
    static const std::vector<rules::Position> all = [] {
        std::vector<rules::Position> out;
        bench::playCoreMatches(12, [&](const rules::Position& p) {
            if (rules::legalMoves(p, p.count).size > 1) out.push_back(p);
        });
        return out;
    }();
    return all;
}

// Each pass decides every position once; the counters are over all decisions of all passes: the median, the 99th
// percentile and the longest, in milliseconds of this thread's processor time (what one core spends, whatever
// else the machine runs) and of the wall clock.
void BM_botMove(benchmark::State& state) {
    const auto level = bots::BotLevel(state.range(0));
    const auto& positions = choices();
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        for (const rules::Position& p : positions) {
            const double c0 = bench::threadCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(bots::chooseMove(level, p, p.count));
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpu.push_back(bench::threadCpuMs() - c0);
        }
    }
    auto at = [](std::vector<double>& v, double q) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, std::size_t(double(v.size()) * q))];
    };
    state.counters["cpu_median_ms"] = at(cpu, 0.5);
    state.counters["cpu_p99_ms"] = at(cpu, 0.99);
    state.counters["cpu_max_ms"] = cpu.back();
    state.counters["wall_median_ms"] = at(wall, 0.5);
    state.counters["wall_p99_ms"] = at(wall, 0.99);
    state.counters["wall_max_ms"] = wall.back();
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(BM_botMove)->Arg(int(bots::BotLevel::Hard))->Arg(int(bots::BotLevel::Expert))->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
