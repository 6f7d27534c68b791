// The bot's choice of move: a fixed priority list over the seat's four tokens in slot order, with no
// look-ahead and no randomness. Also used for a human whose time to choose ran out.

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "platform/log.h"
#include "shell/save_data.h"

namespace CompleteProject {

void GameEngine::botPlay() {
    if (!currentPlayer || !playing()) return;
    canClick = true;
    if (GameToken* t = selectMove()) {
        ProcessClick(t->gameObject().name(), true);
    } else if (SaveData::myDebug) {
        platform::log("botPlay: no token to move");
    }
}

GameToken* GameEngine::selectMove() {
    if (!currentPlayer) return nullptr;
    const int c = currentDice;
    const int k = currentPlayer->gameColor;
    if (k < 0 || k > 3) return nullptr;
    for (int i = 0; i < 4; ++i) tok[i] = fichas[4 * k + i];
    for (GameToken* t : tok)
        if (!t) return nullptr;
    auto movable = [&](const GameToken& t) { return checkPath(t, c) == 0; };

    // Bring a token out: a five must be used for it while the exit is not closed by the seat's own barrier.
    if (c == 5) {
        const int s = tok[0]->path[0];
        bool exitOpen = countOcupation(s) < 2;
        if (!exitOpen) {
            GameToken* p1 = getPrimAt(s);
            GameToken* p2 = getSecondPrimAt(s);
            exitOpen = (p1 && p1->color != k) || (p2 && p2->color != k);
        }
        if (exitOpen)
            for (GameToken* t : tok)
                if (t->status == HOME) return t;
    }

    // Open a barrier: a six must be used for it when one of the seat's barriers can move.
    if (c == 6 || c == 7) {
        for (GameToken* t : tok) {
            if (t->ipath < 0) continue;
            const int s = t->path[t->ipath];
            if (countOcupation(s) != 2) continue;
            GameToken* a = getPrimAt(s);
            GameToken* b = getSecondPrimAt(s);
            if (a && b && a->color == b->color && movable(*a)) return t;
        }
    }

    // Land on a lone token outside the safe squares: a capture, or a barrier of the seat's own.
    for (GameToken* t : tok) {
        if (t->status != PATH) continue;
        int p = t->calculateNextPos(c);
        if (p == -1) continue;
        int s = t->path[p];
        if (countOcupation(s) == 1 && !isSafe(s) && movable(*t)) return t;
    }

    // Land on a safe square.
    for (GameToken* t : tok) {
        if (t->status != PATH) continue;
        int p = t->calculateNextPos(c);
        if (p == -1) continue;
        int s = t->path[p];
        if (countOcupation(s) <= 1 && isSafe(s) && movable(*t)) return t;
    }

    // The furthest movable token; the earlier slot wins a tie.
    GameToken* best = nullptr;
    for (GameToken* t : tok)
        if (t->status == PATH && movable(*t) && (!best || t->ipath > best->ipath)) best = t;
    return best;
}

}  // namespace CompleteProject
