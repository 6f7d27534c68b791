#pragma once
// LocalizedText: a fixed caption of a scene (button, heading, help text) given by term key. It fills the Text on
// its object once the language has been chosen at the start of the scene.

#include <string>
#include <utility>

#include "platform/scene.h"

namespace CompleteProject {

class LocalizedText : public platform::Component {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string key) : termKey(std::move(key)) {}
    // A caption already translated while its scene was built keeps its key only to follow a later language
    // change; it need not start early (the game scene's start-up order belongs to its director).
    LocalizedText(std::string key, bool translatedWhenBuilt) : termKey(std::move(key)), builtTranslated(translatedWhenBuilt) {}

    std::string termKey;
    bool builtTranslated = false;

    // After the language choice, before the components that read captions.
    int executionOrder() const override { return builtTranslated ? 0 : -800; }
    void start() override {
        if (!builtTranslated) refresh();
    }
    // Shows the term in the current language again.
    void refresh();
};

}  // namespace CompleteProject
