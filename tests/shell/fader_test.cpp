#include "shell/fader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"

namespace {

// A scene with one faded group and a stand-in game scene that records when it was loaded.
struct FadeRun {
    platform::Runtime rt;
    Fader* fader = nullptr;
    platform::DisplayGroup* group = nullptr;
    double loadedAt = -1;

    explicit FadeRun(float delay = 0, float duration = 1.0f) {
        // The settings are captured by value because the runtime keeps the builder beyond this
        // constructor, while group and fader are written through this.
        rt.registerScene("brevalomenu", [this, delay, duration](platform::Scene& s) {
            platform::GameObject& canvas = s.createObject("MainCanvas");
            canvas.addComponent<platform::Canvas>();
            platform::GameObject& o = s.createObject("MenuGroup", &canvas);
            group = &o.addComponent<platform::DisplayGroup>();
            group->setOpacity(0.25f);  // the fader shows it whole however the scene left it
            fader = &o.addComponent<Fader>();
            fader->delayBeforeFadingIn = delay;
            fader->fadeDurationSeconds = duration;
        });
        rt.registerScene("brevalogame", [this](platform::Scene&) { loadedAt = rt.time(); });
        rt.requestLoad("brevalomenu");
    }
    std::string scene() const { return rt.scene()->name(); }
};

}  // namespace

TEST(Fader, StartsOpaqueWithTheDefaultSettings) {
    FadeRun run;
    EXPECT_FLOAT_EQ(run.group->opacity(), 1.0f);
    EXPECT_EQ(run.fader->canvasGroup, run.group);
    // A fader outside any scene shows the member defaults; FadeRun overwrites the delay and the
    // duration.
    Fader plain;
    EXPECT_FLOAT_EQ(plain.delayBeforeFadingIn, 0);
    EXPECT_FLOAT_EQ(plain.fadeDurationSeconds, 1.0f);
    EXPECT_EQ(plain.fadeEase, platform::Ease::Linear);
}

TEST(Fader, LoadsTheGameOneSecondAfterTheCallWhateverTheFade) {
    const struct {
        float delay, duration;
        // Linear fade from 1: a duration of 3 gives 1 - 0.5 / 3 = 5/6. A delay of 0.5 uses up the
        // whole half second and leaves 1, while a fade of 0.25 has already reached 0.
        float opacityAtHalf;  // opacity 0.5 s after the call
    } cases[] = {{0, 1, 0.5f}, {0, 3, 5.0f / 6}, {0.5f, 1, 1}, {2, 0.2f, 1}, {0, 0.25f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " duration " << c.duration);
        FadeRun run(c.delay, c.duration);
        const double called = run.rt.time();
        run.fader->FadeScene();
        run.rt.advance(0.5);
        EXPECT_NEAR(run.group->opacity(), c.opacityAtHalf, 0.03f);
        EXPECT_EQ(run.scene(), "brevalomenu");
        run.rt.advance(0.6);
        ASSERT_EQ(run.scene(), "brevalogame");
        // The load may land up to one 60 Hz frame away from the full second.
        EXPECT_NEAR(run.loadedAt - called, 1.0, 1.0 / 60 + 1e-6);
    }
}

TEST(Fader, ASecondCallDuringTheFadeChangesNothing) {
    FadeRun run;
    const double called = run.rt.time();
    run.fader->FadeScene();
    run.rt.advance(0.5);
    run.fader->FadeScene();
    // A second call that began its own fade would make this 2.
    EXPECT_EQ(platform::runningSequences(), 1);
    run.rt.advance(0.6);
    ASSERT_EQ(run.scene(), "brevalogame");
    // Timed from the first call: a restarted countdown would end at 1.5 s, after the 1.1 s run
    // here.
    EXPECT_NEAR(run.loadedAt - called, 1.0, 1.0 / 60 + 1e-6);
}

TEST(Fader, WithoutAGroupItStillLoadsTheGame) {
    platform::Runtime rt;
    Fader* fader = nullptr;
    rt.registerScene("brevalomenu", [&](platform::Scene& s) { fader = &s.createObject("Lone").addComponent<Fader>(); });
    rt.registerScene("brevalogame", [](platform::Scene&) {});
    rt.requestLoad("brevalomenu");
    EXPECT_EQ(fader->canvasGroup, nullptr);
    fader->FadeScene();
    rt.advance(1.05);
    EXPECT_EQ(rt.scene()->name(), "brevalogame");
}
