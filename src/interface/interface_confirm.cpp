// GameInterface, fourth concern: the dialog that asks before a match is lost by one click. Giving a seat up and
// leaving for the menu each open it with their own question; its yes button then does what was asked, its
// cancel button leaves the panel beneath as it was.

#include "board/game_player.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "shell/phrases.h"

namespace CompleteProject {

using platform::GameObject;

namespace {

void setLabel(GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<platform::Text>()) {
        t->setText(text);
        return;
    }
    for (GameObject* child : o->children())
        if (auto* t = child->getComponent<platform::Text>()) {
            t->setText(text);
            return;
        }
}

// The panels a question may stand over; they wait, inert, until it is answered.
constexpr const char* kPanelsBeneath[] = {"PanelPlayer", "PanelOptions"};

void setPanelsBeneathInteractable(platform::Scene& scene, bool on) {
    for (const char* name : kPanelsBeneath) {
        GameObject* panel = scene.findIncludingInactive(name);
        if (!panel) continue;
        auto* group = panel->getComponent<platform::DisplayGroup>();
        if (!group) group = &panel->addComponent<platform::DisplayGroup>();
        group->interactable = on;
    }
}

}  // namespace

bool GameInterface::canSurrender(int idx) const {
    if (!rounds || idx < 0 || idx > 3 || (rounds->Fase != FIRSTGAME && rounds->Fase != MAINGAME)) return false;
    const GamePlayer* seat = rounds->players[std::size_t(idx)];
    return seat && !seat->playerIsBot && seat->getIngame();
}

void GameInterface::OnbtAskSurrenderClick() {
    if (!canSurrender(playerLeaveIdx)) return;
    if (!panelConfirm) {
        OnbtSurrenderClick();
        return;
    }
    const GamePlayer* seat = rounds->players[std::size_t(playerLeaveIdx)];
    openConfirm(Confirm::Surrender, phraseWithName("UI_CONFIRM_SURRENDER", seat->playerName),
                platform::localisation().translate("UI_SURRENDER"));
}

void GameInterface::OnbtAskExitClick() {
    // Once the game is over there is nothing left to lose.
    if (!panelConfirm || (rounds && rounds->Fase == ENDGAME)) {
        OnExitButtonClick();
        return;
    }
    openConfirm(Confirm::Exit, platform::localisation().translate("UI_CONFIRM_EXIT"),
                platform::localisation().translate("UI_EXIT"));
}

void GameInterface::OnbtConfirmYesClick() {
    const Confirm what = confirm_;
    closeConfirm();
    if (what == Confirm::Exit) {
        OnExitButtonClick();
    } else if (what == Confirm::Surrender && canSurrender(playerLeaveIdx)) {
        // The seat may have finished meanwhile; then the question no longer stands.
        OnbtSurrenderClick();
    }
}

void GameInterface::OnbtConfirmNoClick() { closeConfirm(); }

void GameInterface::openConfirm(Confirm what, const std::string& question, const std::string& yesCaption) {
    confirm_ = what;
    platform::Scene& scene = gameObject().scene();
    setLabel(scene.findIncludingInactive("lbConfirmText"), question);
    setLabel(scene.findIncludingInactive("btConfirmYes"), yesCaption);
    setPanelsBeneathInteractable(scene, false);
    panelConfirm->setActive(true);
}

void GameInterface::closeConfirm() {
    confirm_ = Confirm::None;
    if (!panelConfirm) return;
    panelConfirm->setActive(false);
    setPanelsBeneathInteractable(gameObject().scene(), true);
}

}  // namespace CompleteProject
