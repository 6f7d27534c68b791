/*
 * Translates between the stored language name, the dropdown's entry number and the language in
 * force. entries(), entryOf() and choiceOf() all count along available(), one place on because
 * entry 0 is the device's language. Captions already on screen change only when refreshCaptions()
 * follows apply().
 */
#include "shell/language_choice.h"

#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/prefs.h"
#include "shell/localized_text.h"

namespace CompleteProject::LanguageChoice {

std::string stored() { return platform::prefs().getString(kKey); }

std::vector<std::string> available() { return platform::localisation().languages(); }

std::vector<std::string> entries() {
    platform::Localisation& texts = platform::localisation();
    std::vector<std::string> out{texts.translate("UI_LANGUAGE_DEVICE")};
    for (const std::string& language : available()) out.push_back(texts.translateIn(language, "LANG_NAME"));
    return out;
}

int entryOf(const std::string& choice) {
    const std::vector<std::string> all = available();
    // With "English" and "Spanish" available, "Spanish" is found at index 1 and becomes entry 2;
    // choiceOf(2) reads index 1 again.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == choice) return int(i) + 1;
    return 0;
}

std::string choiceOf(int entry) {
    const std::vector<std::string> all = available();
    if (entry < 1 || entry > int(all.size())) return "";
    return all[std::size_t(entry - 1)];
}

std::string apply() {
    platform::Localisation& texts = platform::localisation();
    const std::string choice = stored();
    const std::string device = platform::Device::systemLanguage();
    // A stored language that is not available falls through to the device's, and the stored value
    // stays as it was.
    if (!choice.empty() && texts.hasLanguage(choice)) texts.setLanguage(choice);
    else if (texts.hasLanguage(device)) texts.setLanguage(device);
    else texts.setLanguage(platform::Localisation::kFallbackLanguage);
    return texts.currentLanguage();
}

void refreshCaptions(platform::Scene& scene) {
    for (const auto& o : scene.objects())
        if (auto* caption = o->getComponent<LocalizedText>()) caption->refresh();
}

}  // namespace CompleteProject::LanguageChoice
