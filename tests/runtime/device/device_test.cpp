/*
 * Checks the static Device settings and the quality helpers around them: web addresses, language
 * names, vibration and rotation records, quality levels and the watch that reacts to slow frames.
 * Device keeps its state between calls, so the fixture resets it before and after each test and a
 * test can start from the defaults. Setting a quality level on Device also sets ParticleSystem's
 * density. LevelWatch judges frame times alone, while QualityStepDown lowers Device's starting
 * level after the same number of slow frames.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/particles.h"
#include "runtime/device/render_quality.h"

using namespace platform;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { Device::reset(); }
    void TearDown() override { Device::reset(); }
};

// Sets an environment variable for the length of a scope.
class ScopedEnv {
public:
    // A null value unsets the variable, so a test can hide what the machine has set. The name is
    // kept as a bare pointer for the destructor, so it must outlive the object; string literals
    // do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because a later setenv or unsetenv may invalidate the pointer
        // getenv returned. An unset variable leaves old_ without a value, and the destructor then
        // unsets it again.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(DeviceTest, OnlyPlainWebAddressesMayBeOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme may be in any case, and a port, query and fragment may follow the host. Refused
    // rows cover other schemes, a missing scheme or host, a user part, spaces, a line break, shell
    // characters and bytes outside ASCII: \xc3\xa1 is one accented letter in UTF-8, and the escape
    // ends there because m is not a hex digit.
    const Case cases[] = {
        {"https://example.org/brevalo", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://example.org:8443/x", true},
        {"", false},
        {"example.org", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/$(reboot)'", false},
        {"https://example.org/`id`", false},
        {"https://ex\xc3\xa1mple.org/", false},
        {" https://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::isOpenableURL(c.url), c.ok) << c.url;
}

TEST_F(DeviceTest, OpenURLRecordsAcceptedPagesWithoutABrowserByDefault) {
    EXPECT_FALSE(Device::browserEnabled());
    EXPECT_TRUE(Device::openURL("https://example.org/help"));
    EXPECT_FALSE(Device::openURL("file:///etc/passwd"));
    EXPECT_FALSE(Device::openURL("https://example.org/; rm -rf ~"));
    ASSERT_EQ(Device::openedURLs().size(), 1u);
    EXPECT_EQ(Device::openedURLs()[0], "https://example.org/help");
    Device::reset();
    EXPECT_TRUE(Device::openedURLs().empty());
}

TEST_F(DeviceTest, QualityLevelsAreBestFirstAndSelectionIsClamped) {
    const std::vector<std::string> names{"Ultra", "High", "Low"};
    EXPECT_EQ(Device::qualityNames(), names);
    struct Case {
        int asked, got;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {99, 2}, {-1, 0}, {INT_MIN, 0}};
    for (const auto& c : cases) {
        // Level 1 is set first so that an ignored request would show as 1. For 99 the answer must
        // be 2 and for INT_MIN 0, so a request outside the range goes to its nearest end.
        Device::setQualityLevel(1);
        Device::setQualityLevel(c.asked);
        EXPECT_EQ(Device::qualityLevel(), c.got) << c.asked;
    }
}

TEST_F(DeviceTest, LanguageCodesMapToEnglishNames) {
    struct Case {
        const char* code;
        const char* name;
    };
    // Only the language part counts: a region after _ or -, an encoding after a dot and a modifier
    // after @ are dropped, and case is ignored. What is left must match a whole code, so english
    // is Unknown although it starts with en.
    const Case cases[] = {
        {"en", "English"},    {"en_GB", "English"},   {"es", "Spanish"},  {"es-MX", "Spanish"},
        {"fr", "French"},     {"de_AT", "German"},    {"it", "Italian"},  {"pt_BR", "Portuguese"},
        {"ca", "Catalan"},    {"ca@valencia", "Catalan"}, {"gl", "Galician"}, {"eu", "Basque"},
        {"ES", "Spanish"},    {"es_ES.UTF-8", "Spanish"}, {"xx", "Unknown"},  {"", "Unknown"},
        {"C", "Unknown"},     {"english", "Unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::languageName(c.code), c.name) << c.code;
}

TEST_F(DeviceTest, SystemLanguageFollowsTheLocaleAndCanBeOverridden) {
    // These two outrank LANG in the POSIX locale rules, so they stay unset for the whole test;
    // otherwise a value on the machine running it could decide the answer.
    ScopedEnv lcAll("LC_ALL", nullptr);
    ScopedEnv lcMessages("LC_MESSAGES", nullptr);
    {
        ScopedEnv language("LANGUAGE", "es_ES:en_US");
        ScopedEnv lang("LANG", "es_ES.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Spanish");
    }
    {
        ScopedEnv language("LANGUAGE", nullptr);
        ScopedEnv lang("LANG", "ja_JP.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Japanese");
        Device::setSystemLanguageOverride("Catalan");
        EXPECT_EQ(Device::systemLanguage(), "Catalan");
        Device::setSystemLanguageOverride("");
        EXPECT_EQ(Device::systemLanguage(), "Japanese");
    }
    {
        // A language the table lacks is reported honestly; the game falls back to English itself.
        ScopedEnv language("LANGUAGE", nullptr);
        ScopedEnv lang("LANG", "qq_ZZ.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Unknown");
    }
    {
        // The C locale chooses no language at all.
        ScopedEnv language("LANGUAGE", nullptr);
        ScopedEnv lang("LANG", "C.UTF-8");
        EXPECT_EQ(Device::systemLanguage(), "Unknown");
    }
}

TEST_F(DeviceTest, VibrationsAreCountedAndRotationsKept) {
    for (int i = 0; i < 3; ++i) Device::vibrate();
    EXPECT_EQ(Device::vibrationCount(), 3);
    ScreenRotations landscape{false, false, true, true};
    Device::setAllowedRotations(landscape);
    EXPECT_EQ(Device::allowedRotations(), landscape);
    Device::reset();
    EXPECT_EQ(Device::vibrationCount(), 0);
    EXPECT_EQ(Device::allowedRotations(), ScreenRotations{});
}

TEST_F(DeviceTest, QualityLevelsDrawLessFromUltraToLowAndThinTheParticles) {
    const RenderQuality &ultra = renderQuality(0), &high = renderQuality(1), &low = renderQuality(2);
    EXPECT_EQ(ultra.samples, 4);
    EXPECT_GT(ultra.anisotropy, 1.0f);
    EXPECT_FLOAT_EQ(ultra.scale, 1.0f);
    EXPECT_GT(ultra.samples, high.samples);
    EXPECT_GT(high.samples, low.samples);
    EXPECT_EQ(low.samples, 0);
    EXPECT_LT(low.scale, 1.0f);
    EXPECT_FLOAT_EQ(low.anisotropy, 1.0f);
    EXPECT_GT(ultra.particleShare, high.particleShare);
    EXPECT_GT(high.particleShare, low.particleShare);
    for (int level : {0, 1, 2}) {
        Device::setQualityLevel(level);
        EXPECT_FLOAT_EQ(ParticleSystem::density(), renderQuality(level).particleShare) << level;
    }
    // Addresses are compared, not values: index 7 must give the very entry that index 2 gives, so
    // a level past the end is clamped to the last one.
    EXPECT_EQ(&renderQuality(7), &low);
    Device::reset();
    EXPECT_FLOAT_EQ(ParticleSystem::density(), 1.0f);
}

TEST_F(DeviceTest, ALevelStepsDownOnlyWhenARunOfFramesIsOverTheBudget) {
    struct Case {
        double loading, frame;   // the skipped frames' cost and the counted ones'
        bool stepDown;
    };
    // The budget is 1/30 s, about 33.3 ms. Skipped frames of a full second before 20 ms frames
    // cause no step, so loading time stays out of the count. Frames of 40 ms step once, and frames
    // 0.1 ms under the budget do not.
    for (Case c : {Case{1.0, 0.020, false}, Case{0.001, 0.040, true}, Case{0.001, 1.0 / 30.0 - 1e-4, false}}) {
        LevelWatch watch(1.0 / 30.0);
        int steps = 0, when = -1;
        for (int i = 0; i < LevelWatch::kSkipped + LevelWatch::kRun; ++i)
            if (watch.frame(i < LevelWatch::kSkipped ? c.loading : c.frame)) ++steps, when = i;
        EXPECT_EQ(steps, c.stepDown ? 1 : 0) << c.frame;
        if (c.stepDown) {
            // The index counts from zero, so the step must come on the last frame of the run,
            // neither earlier nor later.
            EXPECT_EQ(when, LevelWatch::kSkipped + LevelWatch::kRun - 1);
        }
    }
    // After a step (or a restart) the first frames are skipped again: slow loading frames alone never step down.
    LevelWatch watch;
    for (int i = 0; i < LevelWatch::kSkipped + LevelWatch::kRun; ++i) watch.frame(0.05);
    for (int i = 0; i < LevelWatch::kSkipped; ++i) EXPECT_FALSE(watch.frame(5.0));
    // A device level that was stepped stays followed; a chosen one is not.
    Device::setStartingQualityLevel(0);
    EXPECT_TRUE(Device::followsStartingQualityLevel());
    // While the starting level is followed, setting it moves the current level too. The
    // setQualityLevel call below ends that, so the later starting level of 2 leaves the current
    // level at 0.
    Device::setStartingQualityLevel(1);
    EXPECT_EQ(Device::qualityLevel(), 1);
    Device::setQualityLevel(0);
    EXPECT_FALSE(Device::followsStartingQualityLevel());
    Device::setStartingQualityLevel(2);
    EXPECT_EQ(Device::qualityLevel(), 0);
}

// The window loops' stepping: slow frames step a device level down one at a time to the lightest, a new scene
// starts the count again, and a level the player chose is never stepped.
TEST_F(DeviceTest, TheLoopsStepADeviceLevelDownToTheLightestAndLeaveAChosenOne) {
    const int run = LevelWatch::kSkipped + LevelWatch::kRun;
    // The two addresses stand for two scenes. Both ints hold 0, so only their addresses tell them
    // apart.
    const int a = 0, b = 0;
    Device::setStartingQualityLevel(0);
    QualityStepDown loop;
    for (int i = 0; i < run; ++i) loop.frame(&a, 0.05);
    EXPECT_EQ(Device::startingQualityLevel(), 1);
    // A new scene just before the run would end: its frames start a count of their own.
    for (int i = 0; i < run - 1; ++i) loop.frame(&a, 0.05);
    // For the first scene this frame would complete the run, but it counts as frame 1 of the
    // second. The loop below starts at 1 and adds the other run - 1 frames, which brings the step
    // from 1 to 2.
    loop.frame(&b, 0.05);
    EXPECT_EQ(Device::startingQualityLevel(), 1);
    for (int i = 1; i < run; ++i) loop.frame(&b, 0.05);
    EXPECT_EQ(Device::startingQualityLevel(), 2);
    for (int i = 0; i < 3 * run; ++i) loop.frame(&b, 0.05);
    EXPECT_EQ(Device::startingQualityLevel(), 2) << "the lightest level is the last";

    Device::setStartingQualityLevel(0);
    // Choosing the level already in use still counts as a choice, so three runs of slow frames
    // leave both levels at 0.
    Device::setQualityLevel(0);
    QualityStepDown chosen;
    for (int i = 0; i < 3 * run; ++i) chosen.frame(&a, 0.05);
    EXPECT_EQ(Device::qualityLevel(), 0);
    EXPECT_EQ(Device::startingQualityLevel(), 0);
}

TEST_F(DeviceTest, SoftwareRenderersStartOnLow) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true},
                          {"Google SwiftShader", true}, {"GDI Generic", true},
                          {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(softwareRenderer(c.renderer), c.software) << c.renderer;
        EXPECT_EQ(startingQualityFor(c.renderer), c.software ? 2 : 0) << c.renderer;
    }
    // startingQualityFor only answers and stores nothing, so Device still has its default of 0
    // here. A request for 5 is then held to 2.
    EXPECT_EQ(Device::startingQualityLevel(), 0);
    Device::setStartingQualityLevel(5);
    EXPECT_EQ(Device::startingQualityLevel(), 2);
}
