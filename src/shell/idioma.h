#pragma once
// Idioma: picks the language of every translated text when its scene starts: the one chosen in the options, or
// else the device's language.
// It sits in the menu scene; the app makes the same choice once as the process starts, so a game scene opened
// directly is in the device's language too. The choice then holds for the whole process.

#include <string>

#include "platform/scene.h"

class Idioma : public platform::Component {
public:
    std::string lang;  // the device language as the platform names it ("Spanish", "English" ...)

    // After the settings object and before everything that shows a translated text.
    int executionOrder() const override { return -900; }
    // The device's language when the localisation has it (a region part ignored), English otherwise.
    void start() override;

    // Makes that choice for the current localisation and answers the device language it was made from.
    static std::string chooseLanguage();
};
