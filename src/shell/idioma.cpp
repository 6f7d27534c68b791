#include "shell/idioma.h"

#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "shell/language_choice.h"
#include "shell/save_data.h"

void Idioma::start() { lang = chooseLanguage(); }

std::string Idioma::chooseLanguage() {
    const std::string device = platform::Device::systemLanguage();
    platform::Localisation& texts = platform::localisation();
    // The player's own pick in the options comes first; without one the device's language is used.
    CompleteProject::LanguageChoice::apply();
    if (SaveData::myDebug) platform::log("language: " + texts.currentLanguage() + " (device: " + device + ")");
    return device;
}
