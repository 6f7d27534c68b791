/*
 * Checks the clip store and the playing state of AudioSource. The clip tests ask AudioClips for
 * sounds by name and read the samples directly; they open and close the sound device themselves,
 * because the music has audible content only while one is open. The source tests share a fixture
 * whose scene holds one speaker with a half-second clip. They call play, step the runtime by fixed
 * frames and then ask isPlaying, so the length of a sound is measured in game time and nothing has
 * to be heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <cstdlib>
#include <functional>

#include "platform/audio.h"
#include "runtime/audio/audio_device.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A clip of exactly `seconds`, so that the frame on which it ends is known.
void addTestClip(const std::string& name, double seconds) {
    AudioClip c;
    c.name = name;
    // The sample count is cut to a whole number: 0.5 gives half of kSampleRate samples. The tests
    // that use these clips look only at their length, so a constant value will do.
    c.samples.assign(size_t(seconds * AudioClip::kSampleRate), int16_t(1000));
    AudioClips::add(std::move(c));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The scene is built by the time requestLoad returns, which lets the tests use src and obj
    // without running a frame first.
    void SetUp() override {
        addTestClip("test_half_second", 0.5);
        rt.registerScene("s", [this](Scene& s) {
            obj = &s.createObject("speaker");
            src = &obj->addComponent<AudioSource>("test_half_second");
        });
        rt.requestLoad("s");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    Runtime rt;
    GameObject* obj = nullptr;
    AudioSource* src = nullptr;
};

}  // namespace

TEST(AudioClipsTest, WithoutASoundDeviceMusicIsSilenceOfItsLengthUntilADeviceOpens) {
    // Holds only if no earlier test in the same process has left the device open.
    ASSERT_FALSE(AudioDevice::isOpen());
    for (const char* n : {"menu_music", "game_music"}) {
        auto clip = AudioClips::get(n);
        ASSERT_TRUE(clip) << n;
        EXPECT_NEAR(clip->duration(), 8.0, 1e-3) << n;
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(), [](int16_t v) { return v == 0; })) << n;
    }
    if (!AudioDevice::open()) GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    // Asking again by the same name has to bring the real music, so the silent clip handed out
    // above must not be kept as the final one.
    auto heard = AudioClips::get("menu_music");
    // Closed before the ASSERT, which leaves the test when it fails and would carry an open device
    // into the tests that follow.
    AudioDevice::close();
    ASSERT_TRUE(heard);
    EXPECT_TRUE(std::any_of(heard->samples.begin(), heard->samples.end(), [](int16_t v) { return v != 0; }));
}

TEST(AudioClipsTest, BuiltInSoundsAreAudibleAndEndWithoutAClick) {
    // The music is synthesised only where it can be heard.
    const bool device = AudioDevice::open();
    const char* names[] = {"dice_knock",   "token_step",   "capture",      "sparkle",      "wood_hit",
                           "heart",        "goal_fanfare", "aura",         "button_click", "button_press",
                           "window_slide", "window_close", "option_click", "menu_music",   "game_music"};
    const std::vector<std::string> listed = AudioClips::names();
    for (const char* n : names) {
        if (!device && std::string(n).ends_with("_music")) continue;
        // Listed before it is made, and made once: a second ask gives the same clip.
        EXPECT_NE(std::find(listed.begin(), listed.end(), n), listed.end()) << n;
        auto clip = AudioClips::get(n);
        ASSERT_TRUE(clip) << n;
        EXPECT_EQ(AudioClips::get(n), clip) << n;
        EXPECT_EQ(clip->name, n);
        ASSERT_GT(clip->duration(), 0.02) << n;
        int peak = 0;
        // Widened to int so that -32768 counts as 32768; full scale in either direction then fails
        // the upper limit below.
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << n << " is nearly silent";
        EXPECT_LT(peak, 32767) << n << " clips";
        // Every sound fades to nothing at its end, and the loops start from nothing, so none clicks.
        EXPECT_LT(std::abs(int(clip->samples.back())), 400) << n;
        EXPECT_LT(std::abs(int(clip->samples.front())), 400) << n;
    }
    EXPECT_NEAR(AudioClips::get("menu_music")->duration(), 8.0, 1e-3);
    EXPECT_EQ(AudioClips::get("no such sound"), nullptr);
    if (device) AudioDevice::close();
}

TEST(AudioClipsTest, AddingReplacesByNameButPlayingClipsSurvive) {
    addTestClip("test_replace", 1.0);
    auto old = AudioClips::get("test_replace");
    addTestClip("test_replace", 2.0);
    EXPECT_NEAR(AudioClips::get("test_replace")->duration(), 2.0, 1e-9);
    EXPECT_NEAR(old->duration(), 1.0, 1e-9);  // still held by whoever was playing it
}

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInGameTime) {
    EXPECT_FALSE(src->isPlaying());
    src->play();
    EXPECT_TRUE(src->isPlaying());
    // 29 frames are 0.483 s, one frame short of the clip's 0.5 s.
    frames(29);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->playbackTime(), 29 * kFrame, 1e-4);
    frames(1);  // 30 frames of 1/60 s: the half-second clip is over
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->playbackTime(), 0.0);
}

TEST_F(AudioSourceTest, StopEndsAndPlayRestartsFromTheBeginning) {
    src->play();
    frames(10);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    src->play();
    // Had the second play carried on from here, the clip would end 10 frames later; still playing
    // after 29 more proves the restart.
    frames(20);
    src->play();  // playing again starts over, not where it was
    frames(29);
    EXPECT_TRUE(src->isPlaying());
    frames(1);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    src->setLoop(true);
    src->play();
    // Ten seconds is twenty times the clip's length.
    rt.advance(10.0);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    // The loop flag is read when play starts: a running loop ends only by stop().
    src->play();
    src->setLoop(false);
    rt.advance(2.0);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioSourceTest, SilentWhenItCannotPlay) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&, GameObject&)> arrange;
    };
    const Case cases[] = {
        {"unknown clip", [](AudioSource& s, GameObject&) { s.setClip("no such sound"); }},
        {"inactive object", [](AudioSource&, GameObject& o) { o.setActive(false); }},
        {"disabled source", [](AudioSource& s, GameObject&) { s.setEnabled(false); }},
    };
    for (const auto& c : cases) {
        // Each case leaves its change behind, so all three settings are put back before the next
        // one is arranged.
        src->setClip("test_half_second");
        src->setEnabled(true);
        obj->setActive(true);
        c.arrange(*src, *obj);
        src->play();
        EXPECT_FALSE(src->isPlaying()) << c.what;
    }
}

TEST_F(AudioSourceTest, DeactivatingTheObjectOrChangingTheClipStopsIt) {
    src->setLoop(true);
    src->play();
    obj->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    obj->setActive(true);
    EXPECT_FALSE(src->isPlaying());  // it does not resume by itself
    src->play();
    // The object is active and the loop flag still set, so only the change of clip can end
    // playback here.
    src->setClip("dice_knock");
    EXPECT_FALSE(src->isPlaying());
}
