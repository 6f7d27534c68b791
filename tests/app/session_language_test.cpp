// The language of a run: --lang, or else the device's language, shows in whichever scene the run opens on,
// the menu (whose own choice at its start must not undo --lang) or the game scene opened directly.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/match_session.h"
#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace brevaloapp {
namespace {

class SessionLanguage : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("session_language_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        platform::Device::setSystemLanguageOverride("");
        std::filesystem::remove_all(dir_);
    }

    // The caption on or under `object` after the first frame of `scene`.
    static std::string caption(MatchSession& s, const std::string& object) {
        platform::GameObject* o = s.runtime().scene()->findIncludingInactive(object);
        if (o == nullptr) return "<no " + object + ">";
        auto* text = o->getComponentInChildren<platform::Text>(true);
        return text != nullptr ? text->text : "<no text>";
    }
    static std::string inLanguage(const std::string& language, const std::string& termKey) {
        platform::Localisation texts;
        texts.setLanguage(language);
        return texts.translate(termKey);
    }

    std::filesystem::path dir_;
};

TEST_F(SessionLanguage, TheCommandLineOrTheDeviceLanguageShowsInEitherFirstScene) {
    const struct {
        const char* cli;     // --lang, "" for none
        const char* device;  // what the device reports
        const char* scene;
        const char* object;
        const char* termKey;
        const char* shown;   // the language the caption must be in
    } cases[] = {
        {"Spanish", "English", "brevalomenu", "btPlay3D", "UI_PLAY3D", "Spanish"},
        {"Spanish", "English", "brevalogame", "btConfig", "UI_OPTIONS", "Spanish"},
        {"", "Spanish", "brevalogame", "btConfig", "UI_OPTIONS", "Spanish"},
        {"", "Spanish", "brevalomenu", "btPlay3D", "UI_PLAY3D", "Spanish"},
        {"", "Japanese", "brevalogame", "btConfig", "UI_OPTIONS", "English"},
        {"german", "Spanish", "brevalomenu", "btOptions", "UI_OPTIONS", "German"},
    };
    ASSERT_NE(inLanguage("Spanish", "UI_OPTIONS"), inLanguage("English", "UI_OPTIONS"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cli) + " / device " + c.device + " / " + c.scene);
        platform::Device::setSystemLanguageOverride(c.device);
        SessionOptions o;
        o.language = c.cli;
        o.prefsDir = dir_;
        MatchSession s(o);
        ASSERT_EQ(s.error(), "");
        ASSERT_TRUE(s.load(c.scene));
        s.frame();
        EXPECT_EQ(caption(s, c.object), inLanguage(c.shown, c.termKey));
        if (std::string(c.scene) == "brevalogame") {
            s.step(1.0);
            ASSERT_FALSE(s.messages().empty());
            EXPECT_EQ(s.messages().front(), inLanguage(c.shown, "MSGSTARTING"));
        }
    }
}

TEST_F(SessionLanguage, AnUnknownLanguageIsRefusedAndLeavesTheDeviceLanguageAlone) {
    platform::Device::setSystemLanguageOverride("Spanish");
    {
        SessionOptions o;
        o.language = "Klingon";
        o.prefsDir = dir_;
        MatchSession s(o);
        EXPECT_NE(s.error(), "");
        EXPECT_EQ(platform::Device::systemLanguage(), "Spanish");
    }
    EXPECT_EQ(platform::Device::systemLanguage(), "Spanish");
    {
        SessionOptions o;
        o.language = "French";
        o.prefsDir = dir_;
        MatchSession s(o);
        EXPECT_EQ(platform::Device::systemLanguage(), "French");
    }
    // --lang stands for the device only while its run lasts.
    EXPECT_NE(platform::Device::systemLanguage(), "French");
}

}  // namespace
}  // namespace brevaloapp
