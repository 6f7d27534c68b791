// Dice evaluation: turns a settled die's value into the count to play and decides, before any choice, whether
// the seat can move, loses its turn to the third six, or is frozen.

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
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

    currentDice = v;
    if (v == 6 && countHomeTokens(currentPlayer->gameColor) == 0) currentDice = 7;
    moveDone = false;
    ResultLaunch r = checkDice();
    if (r == LOSSTURN || r == FREEZE) {
        canClick = false;
        sayMessage(r == LOSSTURN ? "MSG3SIX" : "MSGCANTMOVE");
        platform::startSequence(pauseNextTurn());
        return;
    }
    if (currentPlayer->playerIsBot) {
        platform::startSequence(pauseBotPlay());
        return;
    }
    if (interf) {
        if (StoredPrefs::timeLimitOn()) interf->enableTimer(TIMER_ROUND);
        interf->sayMessage(currentPlayer->playerName + " " + translate("MOVE"), false);
    }
    canClick = true;
}

ResultLaunch GameEngine::checkDice() {
    const int colour = currentPlayer->gameColor;
    if (currentDice == 6 || currentDice == 7) ++gDice6;
    if (gDice6 == 3 && lastMovedPrim) {
        GameToken& last = *lastMovedPrim;
        if (last.ipath >= 0) {
            int s = last.path[last.ipath];
            if (s < currentPlayer->beginSafe) {
                if (countOcupation(s) >= 2) {
                    GameToken* p1 = getPrimAt(s);
                    GameToken* p2 = getSecondPrimAt(s);
                    GameToken* partner = p1 && p1->gameObject().name() == last.gameObject().name() ? p2 : p1;
                    if (partner) partner->displaceToken(0);
                }
                GameToken& capturer = activetoken ? *activetoken : last;
                capturer.eatToken(&last);
            }
        }
        currentDice = 0;
        return LOSSTURN;
    }

    const int start = currentPlayer->startCoord;
    for (GameToken* t : fichas) {
        if (!t || t->color != colour) continue;
        if (t->status == PATH) {
            if (checkPath(*t, currentDice) == 0) return CANMOVE;
        } else if (t->status == HOME && currentDice == 5) {
            if (countOcupation(start) < 2) return CANMOVE;
            GameToken* p1 = getPrimAt(start);
            GameToken* p2 = getSecondPrimAt(start);
            // Leaving home onto a foreign token or pair captures; only the seat's own barrier keeps it in.
            if ((p1 && p1->color != t->color) || (p2 && p2->color != t->color)) return CANMOVE;
        }
    }
    return FREEZE;
}

}  // namespace CompleteProject
