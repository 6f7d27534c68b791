#include "interface/hint_marks.h"

#include <cmath>

#include "board/game_token.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

namespace {
constexpr float kAboveMarker = 0.7f;    // world units above the marker's foot: over the pawn's head
constexpr float kLiftPixels = 22.0f;    // and a little higher on the screen, so it never hides the marker
constexpr float kAboveToken = 0.9f;     // the suggestion's arrow: over the token's head
constexpr float kArrowLift = 14.0f;
}  // namespace

void HintMarks::start() {
    platform::Scene& scene = gameObject().scene();
    if (platform::GameObject* board = scene.findIncludingInactive("tablero")) engine_ = board->getComponent<GameEngine>();
    if (platform::GameObject* holder = scene.findIncludingInactive("InterfaceHolder"))
        interf_ = holder->getComponent<GameInterface>();
}

void HintMarks::lateUpdate(float) {
    const bool hints = StoredPrefs::hintsOn();
    const bool choosing = engine_ && engine_->humanMustChoose() && !(interf_ && interf_->windowOver);
    if (btSuggest && btSuggest->activeSelf() != (hints && choosing)) btSuggest->setActive(hints && choosing);
    followSuggestion(hints && choosing);
    if (!riskMark) return;

    bool show = hints && choosing && engine_->landingRisk >= 0 && engine_->ghostToken;
    platform::Vec3 at{};
    if (show) {
        at = platform::Input::worldToScreenPoint(engine_->ghostToken->transform().position() +
                                                 platform::Vec3{0, kAboveMarker, 0});
        show = at.z > 0;
    }
    if (riskMark->activeSelf() != show) riskMark->setActive(show);
    if (!show) return;
    placeOver(*riskMark, at, kLiftPixels);
    if (riskText) riskText->text = caption(engine_->landingRisk);
    if (riskPlaque) riskPlaque->color = colourOf(engine_->landingRisk);
}

void HintMarks::placeOver(platform::GameObject& mark, platform::Vec3 at, float lift) const {
    auto* rect = mark.getComponent<platform::UiRect>();
    platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (rect) rect->setAnchoredPosition({at.x / scale, at.y / scale - lift});
}

void HintMarks::followSuggestion(bool choosing) {
    const GameToken* t = suggested_ ? suggested_->getComponent<GameToken>() : nullptr;
    // The arrow stays while the suggested token is the one highlighted: another touch or the move ends it.
    if (!choosing || !t || !t->isBlinking) suggested_ = nullptr;
    bool show = suggested_ != nullptr;
    platform::Vec3 at{};
    if (show) {
        at = platform::Input::worldToScreenPoint(suggested_->transform().position() + platform::Vec3{0, kAboveToken, 0});
        show = at.z > 0;
    }
    if (!suggestMark) return;
    if (suggestMark->activeSelf() != show) suggestMark->setActive(show);
    if (show) placeOver(*suggestMark, at, kArrowLift);
}

void HintMarks::OnbtSuggestClick() {
    if (!engine_) return;
    engine_->suggest();
    GameToken* t = engine_->suggestion();
    suggested_ = t && t->isBlinking ? &t->gameObject() : nullptr;
}

std::string HintMarks::caption(double chance) {
    const platform::Localisation& texts = platform::localisation();
    const int percent = int(std::lround(chance * 100));
    // A chance that rounds to nothing is still a chance: it reads as under one percent, never as safe.
    if (chance <= 0) return texts.translate("UI_NO_RISK");
    return texts.translate("UI_RISK") + " " + (percent < 1 ? std::string("<1") : std::to_string(percent)) + "%";
}

platform::Color HintMarks::colourOf(double chance) {
    if (chance <= 0) return {0.05f, 0.38f, 0.12f, 0.92f};
    if (chance < 0.25) return {0.55f, 0.36f, 0.0f, 0.92f};
    return {0.62f, 0.06f, 0.06f, 0.92f};
}

}  // namespace CompleteProject
