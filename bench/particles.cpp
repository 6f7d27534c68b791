// Cost of one frame of particle simulation for effects of the size the game shows, and of synthesising the
// built-in sound library at start-up.

#include <benchmark/benchmark.h>

#include "platform/particles.h"
#include "runtime/audio/synth.h"
#include "runtime/core/runtime.h"

namespace {

using namespace platform;

void BM_ParticleFrame(benchmark::State& state) {
    Runtime rt;
    rt.registerScene("s", [](Scene&) {});
    rt.requestLoad("s");
    ParticleSettings s;
    s.looping = true;
    s.emissionRate = float(state.range(0));
    s.maxParticles = int(state.range(0)) * 2;
    s.lifetime = 1.0f;
    s.lifetimeRandomness = 0.3f;
    s.gravity = {0, -9.8f, 0};
    auto& ps = rt.scene()->createObject("fx").addComponent<ParticleSystem>(s);
    ps.play();
    for (int i = 0; i < 120; ++i) ps.simulate(1.0f / 60);  // reach the steady state
    for (auto _ : state) {
        ps.simulate(1.0f / 60);
        benchmark::DoNotOptimize(ps.particles().data());
    }
    state.counters["particles"] = ps.particleCount();
}
BENCHMARK(BM_ParticleFrame)->Arg(50)->Arg(500)->Arg(5000);

void BM_SynthesiseSoundLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(synth::makeBuiltInClips());
}
BENCHMARK(BM_SynthesiseSoundLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
