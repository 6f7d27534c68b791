#pragma once
// HintMarks: what the hints show a human seat that must choose, with the option on: the "suggest" control that
// marks the expert's choice on the board, and the capture-risk mark standing over the landing marker. The game
// scene builds it with its two controls on the main canvas; it follows the engine each frame.

#include <string>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace CompleteProject {

class GameEngine;
class GameInterface;

class HintMarks : public platform::Component {
public:
    platform::GameObject* btSuggest = nullptr;   // "btSuggest"
    platform::GameObject* riskMark = nullptr;    // "RiskMark": a plaque with its text
    platform::Text* riskText = nullptr;
    platform::Image* riskPlaque = nullptr;
    platform::GameObject* suggestMark = nullptr;   // "SuggestMark": an arrow over the suggested token

    void start() override;
    // Shows the control while a human chooses with the hints on, and sets the marks over the landing marker and
    // over the suggested token (while it is still the one chosen).
    void lateUpdate(float dt) override;
    void OnbtSuggestClick();
    // The token the last suggestion marked, while the arrow stands over it; null otherwise.
    const platform::GameObject* suggested() const { return suggested_; }

    // The mark's words for a chance: "No risk" when no foe can capture there, else "Risk" and a percentage.
    static std::string caption(double chance);
    // Its plaque: green when safe, amber under one chance in four, red from there.
    static platform::Color colourOf(double chance);

private:
    GameEngine* engine_ = nullptr;
    GameInterface* interf_ = nullptr;
    platform::GameObject* suggested_ = nullptr;
    void placeOver(platform::GameObject& mark, platform::Vec3 screenPoint, float lift) const;
    void followSuggestion(bool choosing);
};

}  // namespace CompleteProject
