// Dice evaluation: turns a settled die's value into the count to play and decides, before any choice, whether
// the seat can move, loses its turn to the third six, or is frozen.

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "rules/turns.h"
#include "shell/phrases.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

void GameEngine::setDice(int v, Colors c) {
    if (interf) {
        if (interf->btDice) interf->btDice->setActive(false);
        interf->disableTimer();
    }
    if (!currentPlayer || !playing()) return;
    if (!StoredPrefs::autoTurnOn() && cam) {
        if (SaveData::gameMode == "3D")
            cam->setSideCam(currentPlayer->getIndex());
        else
            cam->setTopCam(currentPlayer->getIndex());
    }
    if (interf) {
        interf->clearScreenDices();
        interf->setScreenDice(c, v);
    }
    if (c != currentPlayer->gameColor) return;

    lastThrow = v;
    ++throwsEvaluated;
    moveDone = false;
    ResultLaunch r = takeThrow(rules::throwDie(positionOf(*this), v));
    stepTaken();
    if (r == LOSSTURN || r == FREEZE) {
        canClick = false;
        if (interf) interf->sayMessage(phraseWithName(r == LOSSTURN ? "MSG3SIX" : "MSGCANTMOVE", currentPlayer->playerName), false);
        platform::startSequence(pauseNextTurn());
        return;
    }
    if (currentPlayer->playerIsBot) {
        platform::startSequence(pauseBotPlay());
        return;
    }
    if (interf) {
        if (StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_ROUND);
        interf->sayMessage(phraseWithName("MOVE", currentPlayer->playerName), false);
    }
    canClick = true;
    offerChoice();
}

ResultLaunch GameEngine::checkDice() { return takeThrow(rules::evaluate(positionOf(*this))); }

ResultLaunch GameEngine::takeThrow(const rules::ThrowOutcome& o) {
    gDice6 = o.next.sixes;
    currentDice = o.next.count;
    stage = o.next.stage;
    if (GameToken* last = slot(o.penalised)) {
        // The third six: the last moved token goes home through the capture sequence; a partner on its
        // square is re-centred there.
        const int s = last->square();
        if (countOcupation(s) >= 2) {
            GameToken* p1 = getPrimAt(s);
            GameToken* p2 = getSecondPrimAt(s);
            GameToken* partner = p1 && p1->gameObject().name() == last->gameObject().name() ? p2 : p1;
            if (partner) partner->displaceToken(0);
        }
        GameToken& capturer = activetoken ? *activetoken : *last;
        capturer.eatToken(last);
    }
    return o.result;
}

}  // namespace CompleteProject
