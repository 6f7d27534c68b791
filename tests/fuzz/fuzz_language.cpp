// A language file of any content: reading the languages, choosing one and translating never crash, a file that
// is not an object of texts is not offered as a language, and every translation is some text.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/localisation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& dir = fuzzsupport::freshDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "English.json", std::ios::binary) << text;
    std::ofstream(dir / "Spanish.json", std::ios::binary) << "{\"HOME\": \"Casa\"}";

    platform::Localisation loc(dir);
    for (const std::string& name : loc.languages())
        if (!loc.hasLanguage(name)) fuzzsupport::broken("an offered language cannot be chosen");
    loc.setLanguage("Spanish");
    for (std::string_view key : {"HOME", "GOAL", "", "MSGSTARTING"}) (void)loc.translate(key);
    if (loc.translate("HOME") != "Casa") fuzzsupport::broken("another language's file changed a text");
    loc.setLanguage("English");
    (void)loc.translate("HOME");
    // The input as a language name and as a term key too: names the device or a player may give.
    (void)loc.hasLanguage(text);
    (void)platform::Localisation::withoutRegion(text);
    if (!loc.setLanguage(text) && loc.currentLanguage() != platform::Localisation::kFallbackLanguage)
        fuzzsupport::broken("an unknown language did not fall back to English");
    (void)loc.translate(text);
    return 0;
}
