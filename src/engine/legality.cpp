// Move legality: whether a token may move a count, the selection gate of a human's first touch, and the
// validation that accepts a chosen token or refuses it with a message.

#include "board/game_player.h"
#include "engine/game_engine.h"

namespace CompleteProject {

int GameEngine::checkPath(const GameToken& t, int n) const {
    int p = t.calculateNextPos(n);
    if (p == -1) return 3;
    if (countOcupation(t.path[p]) == 2) return 2;
    for (int d = 1; d <= n; ++d) {
        int q = t.calculateNextPos(d);
        if (q < 0) break;
        int s = t.path[q];
        if (countOcupation(s) == 2) {
            GameToken* a = getPrimAt(s);
            GameToken* b = getSecondPrimAt(s);
            if (a && b && a->color == b->color) return 1;
        }
    }
    return 0;
}

bool GameEngine::checkPathForEnemy(const GameToken& t, int explore) const {
    for (int d = 1; d <= explore; ++d) {
        int q = t.calculateNextPos(d);
        if (q == -1) continue;
        int s = t.path[q];
        if (countOcupation(s) != 1) continue;
        GameToken* o = getPrimAt(s);
        if (o && o->color != t.color) return true;
    }
    return false;
}

bool GameEngine::preProcessClick(GameToken& t) {
    if (!currentPlayer || !canClick || moveDone || currentPlayer->playerIsBot || !playing()) return false;
    // A token taken off the board with its seat cannot be highlighted.
    if (t.status == INACTIVE) return false;
    return t.color == currentPlayer->gameColor;
}

namespace {
bool isOwnBarrier(const GameEngine& e, int square, int colour) {
    if (e.countOcupation(square) != 2) return false;
    GameToken* a = e.getPrimAt(square);
    GameToken* b = e.getSecondPrimAt(square);
    return a && b && a->color == colour && b->color == colour;
}
}  // namespace

std::string GameEngine::validateChoice(const GameToken& t) const {
    const int count = currentDice;
    // A token whose seat has surrendered is off the board; there is no move to make with it.
    if (t.status == INACTIVE) return "MSGBLOCKED";
    if (t.status == GOAL) return "MSGGOAL";
    if (t.status == HOME) return count == 5 ? "" : "MSG5";

    if (count == 6 || count == 7) {
        bool barrierCanMove = false;
        for (GameToken* f : fichas) {
            if (!f || f->color != t.color || f->ipath < 0) continue;
            int s = f->path[f->ipath];
            if (isOwnBarrier(*this, s, t.color) && checkPath(*getPrimAt(s), count) == 0) {
                barrierCanMove = true;
                break;
            }
        }
        if (barrierCanMove) {
            if (!isOwnBarrier(*this, t.path[t.ipath], t.color) || checkPath(t, count) != 0) return "MSGPUENTE";
        }
    }
    if (count == 5 && countHomeTokens(t.color) > 0) {
        int s = t.path[0];
        if (!isOwnBarrier(*this, s, t.color)) return "MSGOUTFICHA";
    }
    if (checkPath(t, count) != 0) return "MSGBLOCKED";
    return "";
}

}  // namespace CompleteProject

