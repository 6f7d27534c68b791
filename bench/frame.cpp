// One headless frame of a scene with 100 objects, each with an updating component, and 20 sequences waiting.
#include <benchmark/benchmark.h>

#include "platform/scene.h"
#include "platform/time.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

// Turns its object at 90 degrees a second and moves it along z, so update and fixedUpdate each
// write the local transform.
struct Spinner : Component {
    float angle = 0;
    void update(float dt) override {
        angle += 90.0f * dt;
        transform().setLocalEulerAngles({0, angle, 0});
    }
    void fixedUpdate(float dt) override { transform().setLocalPosition(transform().localPosition() + Vec3{0, 0, dt}); }
};

// Starts another hour-long wait whenever one ends, so the sequence never finishes and the 20
// started stay in the running count.
Sequence waitForever() {
    for (;;) co_await waitSeconds(3600.0f);
}

void BM_HeadlessFrame(benchmark::State& state) {
    Runtime rt;
    rt.registerScene("bench", [](Scene& s) {
        GameObject& root = s.createObject("root");
        for (int i = 0; i < 100; ++i) s.createObject("o" + std::to_string(i), &root).addComponent<Spinner>();
    });
    rt.requestLoad("bench");
    for (int i = 0; i < 20; ++i) startSequence(waitForever());
    for (auto _ : state) rt.frame(Runtime::kHeadlessFrame);
    // Leaves out the root that parents them.
    state.counters["objects"] = 100;
    state.counters["sequences"] = runningSequences();
    // The library divides the iterations by the measured time: 3000 frames in 1.5 s show as 2000.
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
