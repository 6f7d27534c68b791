// One game-like die throw from release to the end of its roll: physics sub-steps and wall time
// per throw, and the simulated time from release to rest (mean and 99th percentile).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace {

using namespace platform;

void BM_DieThrowToRollEnd(benchmark::State& state) {
    PhysicsWorldConfig config;
    PhysicsWorld world(config);
    constexpr int kDie = 1;
    world.createDie(kDie, {});
    bool ended = false;
    world.setRollCallback([&](const RollReport& r) { ended = ended || r.event == RollEvent::End; });
    std::mt19937_64 rng(42);
    const float h = world.subStepSeconds();
    std::int64_t steps = 0;
    std::int64_t throws = 0;
    std::vector<int> perThrow;
    for (auto _ : state) {
        // The die waits 2.5 units above the floor on one side, heading anywhere, and is thrown
        // at the tray centre with the game's force range, deviation and spin.
        state.PauseTiming();
        const int side = static_cast<int>(uniform01(rng) * 4.0);
        const Vec3 offsets[4] = {{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}, {0, 0, -5}};
        PhysPose pose;
        pose.position = offsets[side] + Vec3{0, 2.5f, 0};
        pose.rotation = Quat::angleAxis(static_cast<float>(uniform01(rng) * 360.0), {0, 1, 0});
        const Vec3 direction = (Vec3{0, 0.5f, 0} - pose.position).normalized();
        const float force = 6.0f + 10.0f * static_cast<float>(uniform01(rng));
        world.setDiePose(kDie, pose);
        ended = false;
        state.ResumeTiming();

        world.throwDie(kDie, direction, 20.0f, force, 300.0f, rng);
        int taken = 0;
        while (!ended && taken < 2400) taken += world.step(h);
        steps += taken;
        ++throws;
        perThrow.push_back(taken);
    }
    std::sort(perThrow.begin(), perThrow.end());
    const double p99 = perThrow.empty() ? 0.0 : perThrow[(perThrow.size() - 1) * 99 / 100] * h;
    state.counters["rest_p99_s"] = benchmark::Counter(p99);
    state.counters["steps_per_throw"] =
        benchmark::Counter(static_cast<double>(steps) / static_cast<double>(std::max<std::int64_t>(throws, 1)));
    state.counters["sim_seconds_per_throw"] = benchmark::Counter(
        static_cast<double>(steps) * h / static_cast<double>(std::max<std::int64_t>(throws, 1)));
    state.counters["throws_per_second"] =
        benchmark::Counter(static_cast<double>(throws), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DieThrowToRollEnd)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
