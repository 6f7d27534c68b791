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

    std::string termKey;

    // After the language choice, before the components that read captions.
    int executionOrder() const override { return -800; }
    void start() override { refresh(); }
    // Shows the term in the current language again.
    void refresh();
};

}  // namespace CompleteProject
