#include "interface/hint_marks.h"

#include <cmath>

#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "platform/input.h"
#include "platform/localisation.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

namespace {
constexpr float kAboveMarker = 0.7f;    // world units above the marker's foot: over the pawn's head
constexpr float kLiftPixels = 22.0f;    // and a little higher on the screen, so it never hides the marker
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
    auto* rect = riskMark->getComponent<platform::UiRect>();
    platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    if (rect) rect->setAnchoredPosition({at.x / scale, at.y / scale - kLiftPixels});
    if (riskText) riskText->text = caption(engine_->landingRisk);
    if (riskPlaque) riskPlaque->color = colourOf(engine_->landingRisk);
}

void HintMarks::OnbtSuggestClick() {
    if (engine_) engine_->suggest();
}

std::string HintMarks::caption(double chance) {
    const platform::Localisation& texts = platform::localisation();
    const int percent = int(std::lround(chance * 100));
    // A chance that rounds to nothing is still a chance: it reads as under one percent, never as safe.
    if (chance <= 0) return texts.translate("UI_SAFE");
    return texts.translate("UI_RISK") + " " + (percent < 1 ? std::string("<1") : std::to_string(percent)) + "%";
}

platform::Color HintMarks::colourOf(double chance) {
    if (chance <= 0) return {0.05f, 0.38f, 0.12f, 0.92f};
    if (chance < 0.25) return {0.55f, 0.36f, 0.0f, 0.92f};
    return {0.62f, 0.06f, 0.06f, 0.92f};
}

}  // namespace CompleteProject
