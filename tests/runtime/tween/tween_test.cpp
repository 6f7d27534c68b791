/*
 * Runs clips and group fades through a Runtime at a fixed sixtieth of a second per frame and
 * checks values after a counted number of frames, so 0.5 s is exactly 30 frames. The fixture's
 * scene has a panel with a Tween and a DisplayGroup, and a label with a Tween and a Text, which
 * gives opacity clips both kinds of target. Tests add clips, start them by name and then run
 * frames, as time passes in no other way. The easing curves are tested last, without a runtime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene builder fills the fixture's pointers. The objects belong to the scene, so the
        // pointers must not be used once the object is destroyed or its scene has ended.
        rt.registerScene("s", [this](Scene& s) {
            panel = &s.createObject("Panel");
            tween = &panel->addComponent<Tween>();
            group = &panel->addComponent<DisplayGroup>();
            label = &s.createObject("Label");
            text = &label->addComponent<Text>();
            labelTween = &label->addComponent<Tween>();
        });
        // Loads at once when called between frames: the tests use panel, tween and the rest before
        // running their first frame.
        rt.requestLoad("s");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    float x() const { return panel->transform().localPosition().x; }

    Runtime rt;
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    Tween* tween = nullptr;
    Tween* labelTween = nullptr;
    DisplayGroup* group = nullptr;
    Text* text = nullptr;
};

TEST_F(TweenTest, SlideReachesItsEndAfterItsDurationAndNotBefore) {
    tween->add(TweenClip::slide("in", {-400, 0, 0}, {0, 0, 0}, 0.5f, Ease::OutQuad));
    int completed = 0;
    tween->clip("in")->onComplete.addListener([&] { ++completed; });
    tween->restartAndPlay("in");
    EXPECT_FLOAT_EQ(x(), -400);  // restart puts the start state on at once

    frames(15);  // half the duration
    // OutQuad is three quarters of the way at half time: strictly between, and ahead of a linear slide.
    EXPECT_NEAR(x(), -100, 1.0f);
    EXPECT_TRUE(tween->isPlaying("in"));

    // 29 frames in all, one short of the 0.5 s duration; the next frame must finish it.
    frames(14);
    EXPECT_LT(x(), 0);
    EXPECT_TRUE(tween->isPlaying("in"));
    EXPECT_EQ(completed, 0);

    frames(1);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(tween->isPlaying("in"));
    EXPECT_EQ(completed, 1);
    // Another half second shows that a finished clip stays at its end and does not report
    // completion again.
    frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(TweenTest, PlayBackwardsReturnsToTheStartFromWhereverItStands) {
    tween->add(TweenClip::slide("in", {-400, 0, 0}, {0, 0, 0}, 0.5f, Ease::Linear));
    int rewound = 0;
    tween->clip("in")->onRewound.addListener([&] { ++rewound; });

    // Never played: backwards has nothing to undo.
    tween->playBackwards("in");
    EXPECT_FALSE(tween->isPlaying("in"));
    frames(5);
    EXPECT_EQ(rewound, 0);

    tween->restartAndPlay("in");
    frames(30);
    ASSERT_FLOAT_EQ(x(), 0);
    tween->playBackwards("in");
    EXPECT_TRUE(tween->isPlaying("in"));
    frames(15);
    // Halfway back from 0 towards -400.
    EXPECT_NEAR(x(), -200, 1.0f);
    frames(15);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_FALSE(tween->isPlaying("in"));
    EXPECT_EQ(rewound, 1);

    // Closed half-way through opening: it takes only the time it had played to get back.
    tween->restartAndPlay("in");
    frames(12);
    tween->playBackwards("in");
    // Twelve frames were played forwards, so eleven backwards leave one to go and the twelfth
    // lands on the start.
    frames(11);
    EXPECT_TRUE(tween->isPlaying("in"));
    frames(1);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_FALSE(tween->isPlaying("in"));
}

TEST_F(TweenTest, RewindStopsAndResetsAndRestartHonoursTheDelay) {
    TweenClip c = TweenClip::slide("in", {0, 300, 0}, {0, 0, 0}, 0.5f, Ease::Linear);
    c.delay = 0.25f;
    tween->add(c);
    tween->restartAndPlay("in");
    frames(15);  // the delay
    // The start state is held during the delay, and the clip already counts as playing.
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 300);
    EXPECT_TRUE(tween->isPlaying("in"));
    frames(15);
    // 15 of the slide's 30 frames have run, so half of the 300 is left.
    EXPECT_NEAR(panel->transform().localPosition().y, 150, 1.0f);

    tween->rewind("in");
    EXPECT_FALSE(tween->isPlaying("in"));
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 300);
    // A full second is longer than delay and slide together, so a clip that was still running
    // would have moved by now.
    frames(60);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 300);
    EXPECT_FLOAT_EQ(tween->position("in"), 0);
}

TEST_F(TweenTest, LoopingBlinkKeepsGoingUntilRewoundToItsStartState) {
    labelTween->add(TweenClip::blink("blink", 0.2f, 0.25f));
    int completed = 0;
    labelTween->clip("blink")->onComplete.addListener([&] { ++completed; });
    labelTween->restartAndPlay("blink");

    // Each starts at the opposite end of the range, so the values seen in the loop have to move
    // both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 600; ++i) {  // ten seconds: forty half-cycles
        rt.frame(kFrame);
        lowest = std::min(lowest, text->color.a);
        highest = std::max(highest, text->color.a);
    }
    EXPECT_TRUE(labelTween->isPlaying("blink"));
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(lowest, 0.2f, 0.01f);
    EXPECT_NEAR(highest, 1.0f, 0.01f);

    // After 600 frames the blink has done an even number of half-cycles and is back at its start
    // state. Seven more frames take it away from there, so the rewind has something to undo.
    frames(7);  // somewhere mid-cycle
    ASSERT_LT(text->color.a, 0.99f);
    labelTween->rewind("blink");
    EXPECT_FALSE(labelTween->isPlaying("blink"));
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    frames(30);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
}

TEST_F(TweenTest, OpacityClipDrivesTheGroupWhenThereIsOneAndTheGraphicsOtherwise) {
    // The same clip on both objects: the panel has a DisplayGroup, so its alpha is driven, while
    // the label has none, so the alpha of its text colour is.
    tween->add(TweenClip::fade("out", 1, 0, 0.5f));
    labelTween->add(TweenClip::fade("out", 1, 0, 0.5f));
    tween->restartAndPlay();
    labelTween->restartAndPlay();
    frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(text->color.a, 0);
    EXPECT_FLOAT_EQ(text->color.r, 1);  // the tint itself is left alone
}

TEST_F(TweenTest, UnnamedOperationsActOnEveryClipAndUnknownNamesDoNothing) {
    tween->add(TweenClip::slide("a", {0, 0, 0}, {10, 0, 0}, 0.5f));
    tween->add(TweenClip::pulse("b", 1.2f, 0.2f));
    tween->restartAndPlay();
    EXPECT_TRUE(tween->isPlaying("a"));
    EXPECT_TRUE(tween->isPlaying("b"));
    // A name that matches no clip must not be taken for "all clips", which is what leaving the
    // name out means.
    tween->rewind("nothing");
    tween->restartAndPlay("nothing");
    EXPECT_FALSE(tween->isPlaying("nothing"));
    tween->rewind();
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
}

TEST_F(TweenTest, ACompletionListenerMayRestartTheClip) {
    tween->add(TweenClip::slide("a", {0, 0, 0}, {10, 0, 0}, 0.25f, Ease::Linear));
    int runs = 0;
    tween->clip("a")->onComplete.addListener([&] {
        // Restarts from inside the clip's own completion call, after runs one and two but not
        // three. Three runs of 15 frames take 45, so the 60 below are enough.
        if (++runs < 3) tween->restartAndPlay("a");
    });
    tween->restartAndPlay("a");
    frames(60);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(tween->isPlaying("a"));
}

TEST_F(TweenTest, TweensOfADestroyedObjectAreForgotten) {
    tween->add(TweenClip::slide("a", {0, 0, 0}, {10, 0, 0}, 1.0f));
    tween->restartAndPlay("a");
    // A clip and a fade are both under way when the object goes. Each lasts 60 frames, so the 90
    // below run past the end of both.
    fadeGroup(*group, 0, 1.0f);
    rt.scene()->destroy(*panel);
    frames(90);  // would touch freed memory if the tween or the fade were still driven
    EXPECT_EQ(rt.scene()->find("Panel"), nullptr);
}

// --- fadeGroup -----------------------------------------------------------------------------------------------------

TEST_F(TweenTest, FadeGroupWaitsForItsDelayThenFadesFromTheOpacityItFinds) {
    // Fades to 0 over 1 s after a delay of 0.5 s: frames 1 to 30 are the delay and 31 to 90 the
    // fade.
    TweenHandle h = fadeGroup(*group, 0, 1.0f, 0.5f, Ease::Linear);
    EXPECT_TRUE(h.isActive());
    frames(15);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    group->setOpacity(0.8f);  // changed during the delay: the fade starts from here
    frames(15);
    // The delay has just run out and no fade time has passed yet, so the group still has the 0.8
    // set meanwhile.
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
    frames(30);
    // Half of the way from 0.8 to 0. Had the fade kept the opacity from when it was created, this
    // would be 0.5.
    EXPECT_NEAR(group->alpha, 0.4f, 0.01f);
    EXPECT_TRUE(h.isActive());
    bool done = false;
    // A listener added while the fade is already running is still called at its end.
    h.onComplete([&] { done = true; });
    frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(h.isActive());
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, KilledFadeStopsWhereItStands) {
    TweenHandle h = fadeGroup(*group, 0, 1.0f, 0, Ease::Linear);
    bool done = false;
    h.onComplete([&] { done = true; });
    frames(30);
    h.kill();
    float stopped = group->alpha;
    // Half of the one-second fade from 1 to 0 had run. Killing neither jumps to the target nor
    // goes back, and it doesn't call onComplete.
    EXPECT_NEAR(stopped, 0.5f, 0.02f);
    frames(60);
    EXPECT_FLOAT_EQ(group->alpha, stopped);
    EXPECT_FALSE(h.isActive());
    EXPECT_FALSE(done);
    TweenHandle empty;
    empty.kill();  // a handle that never held a fade is harmless
    EXPECT_FALSE(empty.isActive());
}

TEST_F(TweenTest, FadeHandleAndClipsEndWithTheirScene) {
    TweenHandle h = fadeGroup(*group, 0, 5.0f);
    tween->add(TweenClip::slide("a", {0, 0, 0}, {10, 0, 0}, 1.0f));
    tween->restartAndPlay("a");
    rt.registerScene("other", [](Scene& s) { s.createObject("x"); });
    rt.requestLoad("other");
    // Inactive as soon as the load returns, before any frame has run.
    EXPECT_FALSE(h.isActive());
    // The fade has already ended with its scene, so killing it through the old handle must do
    // nothing. From here on the test uses only h and rt, as the fixture's pointers belong to the
    // old scene.
    h.kill();
    frames(10);
}

TEST_F(TweenTest, AnimationsOfAnObjectKeptAcrossLoadsGoOn) {
    tween->add(TweenClip::slide("a", {0, 0, 0}, {10, 0, 0}, 1.0f, Ease::Linear));
    tween->restartAndPlay("a");
    TweenHandle h = fadeGroup(*group, 0, 1.0f);
    frames(30);
    // Has to come before the load, which would otherwise end the panel with its scene.
    rt.keepAcrossLoads(*panel);
    rt.registerScene("other", [](Scene& s) { s.createObject("x"); });
    rt.requestLoad("other");  // at once: the old scene ends before another frame runs
    EXPECT_TRUE(h.isActive());
    frames(30);
    // 30 frames before the load and 30 after make up the full second, so the load neither
    // restarted the animations nor cost them time.
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FALSE(h.isActive());
}

// --- easing --------------------------------------------------------------------------------------------------------

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutsideIt) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The values at half time tell the curves apart: InQuad gives 0.5 x 0.5 = 0.25 and OutCubic 1
    // - 0.125 = 0.875. OutBack is above 1 there because it overshoots before settling, so clamping
    // must apply to the input and not to the result.
    const std::vector<Case> cases{
        {Ease::Linear, 0.5f},      {Ease::InQuad, 0.25f},     {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},   {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},  {Ease::InSine, 1 - std::sqrt(0.5f)}, {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},   {Ease::OutBack, 1.0876975f},
    };
    for (const Case& c : cases) {
        // Adds the curve's number to a failure message, since every curve goes through the same
        // checks.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0), 0);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1), 1);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, -2), 0);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 3), 1);
        // NaN fails every ordered comparison, so a range check alone could let it through into
        // positions and opacities. It has to count as the start.
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, std::nanf("")), 0);
    }
}

}  // namespace
