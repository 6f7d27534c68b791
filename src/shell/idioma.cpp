#include "shell/idioma.h"

#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/log.h"
#include "shell/save_data.h"

void Idioma::start() { lang = chooseLanguage(); }

std::string Idioma::chooseLanguage() {
    const std::string device = platform::Device::systemLanguage();
    platform::Localisation& texts = platform::localisation();
    if (texts.hasLanguage(device)) texts.setLanguage(device);
    else texts.setLanguage(platform::Localisation::kFallbackLanguage);
    if (SaveData::myDebug) platform::log("language: " + texts.currentLanguage() + " (device: " + device + ")");
    return device;
}
