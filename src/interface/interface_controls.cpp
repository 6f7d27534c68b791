// GameInterface, second concern: the controls that stand in for touches on the board: the throw button with
// its power bar, the four dice value labels and the panel of token buttons of the seat on turn.

#include "board/game_player.h"
#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/localisation.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "shell/phrases.h"

namespace CompleteProject {

using platform::GameObject;

namespace {
// Colours 0, 1, 2 and then the fourth for anything else, as the labels are numbered 1..4.
int labelNumber(int c) { return (c == YELLOW || c == BLUE || c == RED) ? c + 1 : 4; }
}  // namespace

// ---- Throw button ------------------------------------------------------------------------------------------

void GameInterface::setButtonDiceActive(bool b) {
    if (btDice) btDice->setActive(b);
}

void GameInterface::btDiceDown() { enableTimer(TIMER_POWER); }

void GameInterface::btDiceUp() {
    if (rounds && (rounds->Fase == FIRSTGAME || rounds->Fase == MAINGAME)) rounds->lanzar();
}

// ---- Dice value labels -------------------------------------------------------------------------------------

void GameInterface::setScreenDice(Colors c, int value) {
    GameObject* label = shown(seatLabels(labelNumber(c) - 1).score);
    if (!label) return;
    if (auto* text = label->getComponentInChildren<platform::Text>(true)) text->setText(std::to_string(value));
    if (auto* anim = label->getComponent<platform::Tween>()) anim->restartAndPlay();
}

void GameInterface::clearScreenDices() {
    for (int k = 1; k <= 4; ++k)
        if (GameObject* label = shown(seatLabels(k - 1).score))
            if (auto* text = label->getComponentInChildren<platform::Text>(true)) text->setText("-");
}

// ---- Token buttons -----------------------------------------------------------------------------------------

void GameInterface::setupScreenTokensIndex(Colors c) {
    const int base = 4 * (labelNumber(c) - 1);
    for (int k = 0; k < 4; ++k) tokensIdx[k] = base + k;
}

void GameInterface::setTokenButtonActive(bool b) {
    if (!engine || !engine->currentPlayer) return;
    if (!engine->currentPlayer->playerIsBot && b && showTokenButtons) {
        if (panelTokens) panelTokens->setActive(true);
        updateTokenButtons();
    } else if (panelTokens) {
        panelTokens->setActive(false);
    }
}

void GameInterface::updateTokenButtons() {
    if (!showTokenButtons) {
        if (panelTokens) panelTokens->setActive(false);
        return;
    }
    if (!engine || !engine->currentPlayer) return;
    selected_token_index = -1;
    if (panelTokens) panelTokens->setActive(true);
    for (int k = 0; k < 4; ++k)
        if (const GameToken* f = engine->fichas[tokensIdx[k]]) setScreenToken(*f);
}

std::string GameInterface::tokenPlaceText(const GameToken& f) {
    switch (f.status) {
        case INACTIVE: return "-";
        case GOAL: return platform::localisation().translate("GOAL");
        case HOME: return platform::localisation().translate("HOME");
        default:
            // A token on the board whose path index has gone astray shows what an absent token shows.
            if (f.ipath < 0 || f.ipath >= int(f.path.size())) return "-";
            // The board prints no square numbers; what a player can use is how far the token still has to go.
            return phraseWithName("UI_TOKEN_TO_GO", std::to_string(int(f.path.size()) - 1 - f.ipath));
    }
}

void GameInterface::setScreenToken(const GameToken& f) {
    const std::string& name = f.gameObject().name();
    const char number = name.size() > 1 ? name[1] : '\0';
    GameObject* button = number == '1' ? token1 : number == '2' ? token2 : number == '3' ? token3 : token4;
    if (!button) return;
    if (auto* text = button->getComponentInChildren<platform::Text>(true)) text->setText(tokenPlaceText(f));
    const char colour = name.empty() ? '\0' : name[0];
    const int c = colour == 'Y' ? YELLOW : colour == 'B' ? BLUE : colour == 'R' ? RED : colour == 'G' ? GREEN : -1;
    if (c < 0) return;
    if (auto* image = button->getComponentInChildren<platform::Image>(true))
        image->setColor(getLabelColor(Colors(c)));
    if (auto* text = button->getComponentInChildren<platform::Text>(true)) text->setColor(textOnSeatColor(Colors(c)));
}

void GameInterface::OnbuttonTokensClick() {
    showTokenButtons = !showTokenButtons;
    updateTokenButtons();
}

void GameInterface::screenTokenClick(const std::string& s) {
    static constexpr const char* kButtons[4] = {"btToken1", "btToken2", "btToken3", "btToken4"};
    for (int k = 0; k < 4; ++k)
        if (s == kButtons[k]) selected_token_index = tokensIdx[k];
    if (selected_token_index < 0 || selected_token_index >= 16 || !engine) return;
    if (GameToken* f = engine->fichas[selected_token_index]) f->SelectToken();
}

// ---- Camera calls ------------------------------------------------------------------------------------------

void GameInterface::setAfterlaunchCam() {
    if (cam && rounds) cam->setAfterLaunchCam(rounds->playerIndex);
}

void GameInterface::initCam() {
    if (cam) cam->SetDefaultCam();
}

}  // namespace CompleteProject
