// Playing on from a position put back into the scene: a match taken up from its save, or a move taken back.
// What follows is what the turn flow does when it reaches that point itself: the seat on turn is marked, its
// die brought out for a throw, or its choice awaited for the count it already has.

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "dice/dice_manager.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "shell/phrases.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

void GameEngine::resumeMatch(const rules::Position& p) {
    if (!rounds) return;
    rounds->numPlayers = 0;
    for (int k = 0; k < 4; ++k) {
        GamePlayer* seat = rounds->players[k];
        if (!seat) continue;
        if (p.seats[k] == PARKED)
            seat->transform().setLocalPosition({-1000, 0, 0});
        else
            ++rounds->numPlayers;
    }
    if (interf) {
        interf->clearScreenDices();
        interf->EnableActivePlayersButtons(true);
        if (interf->btTokens) interf->btTokens->setActive(true);
    }
    playOnFrom(p);
}

void GameEngine::playOnFrom(const rules::Position& p) {
    if (!rounds || p.turn < 0 || p.turn > 3 || !rounds->players[p.turn]) return;
    if (diceman) diceman->DisableAll();
    if (interf) interf->disableTimer();
    setPosition(*this, p);
    stepTaken();
    if (!currentPlayer) return;
    const int c = currentPlayer->gameColor;
    const bool bot = currentPlayer->playerIsBot;
    if (interf) {
        interf->setupScreenTokensIndex(currentPlayer->gameColor);
        interf->setBlink(c);
        interf->setTokenButtonActive(!bot);
    }
    if (p.stage == rules::Stage::Throw) {
        if (cam) cam->SetPreLaunchCam(c);
        if (diceman) diceman->enableDiceAction(currentPlayer->gameColor);
        // A six thrown in this turn (and not the third) leaves the seat a throw again.
        announce(p.sixes > 0 && (p.count == 6 || p.count == 7) ? "MSGAGAIN" : "MSGTURN", bot);
        return;
    }
    // A count already thrown: its die counts as delivered, so the hand-over after the move goes on.
    if (diceman)
        if (platform::GameObject* die = diceman->diceOf(c))
            if (auto* roller = die->getComponent<DiceRoller>()) roller->valueSent = true;
    if (interf && p.count >= 1 && p.count <= 7) interf->setScreenDice(currentPlayer->gameColor, p.count == 7 ? 6 : p.count);
    if (interf && interf->btDice) interf->btDice->setActive(false);
    if (p.stage == rules::Stage::HandOver) {
        // The throw and its move were decided before the match stopped: the turn goes on from there.
        resumedHandOver_ = true;
        platform::startSequence(pauseNextTurn());
        return;
    }
    if (bot) {
        platform::startSequence(pauseBotPlay());
        return;
    }
    if (interf && StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_ROUND);
    sayOwedChoice();
    offerChoice();
}

void GameEngine::sayOwedChoice() {
    if (!interf || !currentPlayer) return;
    const char* key = currentDice == 20 ? "MSGCOUNT20" : currentDice == 10 ? "MSGCOUNT10" : "MOVE";
    interf->sayMessage(phraseWithName(key, currentPlayer->playerName), false);
}

}  // namespace CompleteProject
