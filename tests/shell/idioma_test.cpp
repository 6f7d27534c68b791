/*
 * Checks which language becomes current when a scene holding Idioma loads, for device languages
 * the texts have, lack or cannot read. Both tests go through chosenLanguage, which swaps in the
 * given texts and a device language, loads the scene and then restores the process-wide state.
 */
#include "shell/idioma.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/device.h"
#include "platform/localisation.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/temp_dir.h"

namespace {

// Runs a scene holding Idioma with the device reporting `deviceLanguage`, over the languages of `texts`.
std::string chosenLanguage(platform::Localisation& texts, const std::string& deviceLanguage, std::string* lang) {
    // Texts and device language must be in place before the load, because Idioma makes its choice
    // while the scene loads.
    platform::Localisation* previous = platform::setCurrentLocalisation(&texts);
    platform::Device::setSystemLanguageOverride(deviceLanguage);
    {
        // The inner scope ends the runtime, and Idioma with it, before the process-wide settings
        // are put back.
        platform::Runtime rt;
        Idioma* idioma = nullptr;
        rt.registerScene("brevalomenu", [&](platform::Scene& s) { idioma = &s.createObject("Idioma").addComponent<Idioma>(); });
        rt.requestLoad("brevalomenu");
        // Copied here because the component dies with the runtime.
        if (lang) *lang = idioma->lang;
    }
    platform::Device::setSystemLanguageOverride("");
    platform::setCurrentLocalisation(previous);
    return texts.currentLanguage();
}

}  // namespace

TEST(Idioma, TheDeviceLanguageWhenTheTextsHaveItEnglishOtherwise) {
    const struct {
        const char* device;
        const char* chosen;
    } cases[] = {{"Spanish", "Spanish"}, {"English", "English"}, {"French", "French"},
                 {"Japanese", "English"}, {"Unknown", "English"}, {"Spanish (Mexico)", "Spanish"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        platform::Localisation texts;
        texts.setLanguage("German");  // whatever was current before is replaced
        std::string lang;
        EXPECT_EQ(chosenLanguage(texts, c.device, &lang), c.chosen);
        // lang keeps the device's own wording even when another language is chosen: "Spanish
        // (Mexico)" stays whole while the texts switch to "Spanish".
        EXPECT_EQ(lang, c.device);
    }
}

TEST(Idioma, ALanguageWhoseFileIsUnusableFallsBackToEnglish) {
    testutil::TempDir dir;
    testutil::writeFile(dir.path / "English.json", R"({"MSGTURN": "turn"})");
    testutil::writeFile(dir.path / "Italian.json", "not json");
    testutil::writeFile(dir.path / "Catalan.json", R"({"MSGTURN": "torn"})");
    platform::Localisation texts(dir.path);
    EXPECT_EQ(chosenLanguage(texts, "Italian", nullptr), "English");
    EXPECT_EQ(texts.translate("MSGTURN"), "turn");
    // The same texts object goes on from English, and "torn" differs from the English "turn", so
    // the next check shows which file was read.
    EXPECT_EQ(chosenLanguage(texts, "Catalan", nullptr), "Catalan");
    EXPECT_EQ(texts.translate("MSGTURN"), "torn");
}
