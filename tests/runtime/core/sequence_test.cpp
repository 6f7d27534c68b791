/*
 * Checks coroutine sequences and their ties to frames and scenes. A test starts a sequence, steps
 * the runtime, and learns of its progress through a pointer to one of the test's own variables.
 * Waits must end on the right frame, a scene change must destroy what is still suspended, and a
 * load asked for during play must wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "platform/time.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

Sequence waitThen(float seconds, double* resumedAt) {
    co_await waitSeconds(seconds);
    *resumedAt = Time::time();
}

Sequence countFrames(int* n) {
    for (;;) {
        co_await waitFrame();
        ++*n;
    }
}

// Clears the flag when the coroutine's locals are destroyed, which tells a destroyed sequence from
// one that is merely no longer resumed.
struct Alive {
    bool* flag;
    ~Alive() { *flag = false; }
};

Sequence holdsResource(bool* alive) {
    Alive a{alive};
    co_await waitSeconds(100.0f);
}

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.registerScene("a", [](Scene& s) { s.createObject("x"); });
        rt.registerScene("b", [](Scene& s) { s.createObject("y"); });
        rt.requestLoad("a");
    }
    Runtime rt;
};

TEST_F(SequenceTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    // Covers long waits, a wait of exactly one frame and one shorter than a frame; the last still
    // takes a whole frame.
    for (float wait : {2.0f, 0.5f, 1.0f / 60, 0.01f}) {
        double start = rt.time();
        double resumed = -1;
        startSequence(waitThen(wait, &resumed));
        double lastBefore = start;
        while (resumed < 0) {
            lastBefore = rt.time();
            rt.frame(1.0f / 60);
        }
        // The two checks together pin the frame: the time has come at this one and had not come at
        // the one before. The 1e-6 absorbs rounding in the summed frame times.
        EXPECT_GE(resumed + 1e-6, start + wait) << wait;
        EXPECT_LT(lastBefore, start + wait - 1e-6) << "resumed a frame late for " << wait;
    }
}

TEST_F(SequenceTest, TwoSecondsAtSixtyFramesIsOneHundredTwentyFrames) {
    double resumed = -1;
    startSequence(waitThen(2.0f, &resumed));
    for (int i = 0; i < 119; ++i) rt.frame(1.0f / 60);
    // 119 frames are 1.983 s. Rounding in the sum must not push the resumption to frame 121.
    EXPECT_LT(resumed, 0);
    rt.frame(1.0f / 60);
    EXPECT_GT(resumed, 0);
}

TEST_F(SequenceTest, FrameWaitsResumeOncePerFrameAndNeverBlock) {
    int n = 0;
    startSequence(countFrames(&n));
    EXPECT_EQ(n, 0);
    for (int i = 0; i < 5; ++i) rt.frame(1.0f / 60);
    EXPECT_EQ(n, 5);
}

TEST_F(SequenceTest, SequencesEndWithTheirScene) {
    bool alive = true;
    startSequence(holdsResource(&alive));
    EXPECT_EQ(runningSequences(), 1);
    loadScene("b");  // between frames: at the end of the next one, never under the caller
    EXPECT_TRUE(alive);
    EXPECT_NE(find("x"), nullptr);
    rt.frame(1.0f / 60);
    EXPECT_FALSE(alive);
    EXPECT_EQ(runningSequences(), 0);
    EXPECT_NE(find("y"), nullptr);
    EXPECT_EQ(find("x"), nullptr);
}

TEST_F(SequenceTest, LoadInsideAFrameHappensAtItsEnd) {
    struct Loader : Component {
        bool done = false;
        void update(float) override {
            // The next line still writes to this component, so a load that replaced the scene
            // inside the call would leave it writing to a destroyed object.
            if (!done) loadScene("b");
            done = true;
        }
    };
    rt.scene()->createObject("loader").addComponent<Loader>();
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.scene()->name(), "b");
}

TEST_F(SequenceTest, ObjectsKeptAcrossLoadsSurvive) {
    struct Keep : Component {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto& o = rt.scene()->createObject("keeper");
    auto& k = o.addComponent<Keep>();
    dontDestroyOnLoad(o);
    rt.requestLoad("b");
    rt.frame(1.0f / 60);
    // The same object and not a copy, so references such as o and k stay valid across the load.
    EXPECT_EQ(find("keeper"), &o);
    EXPECT_EQ(k.updates, 1);
}

}  // namespace
