// Move legality: whether a token may move a count, the selection gate of a human's first touch, and the
// validation that accepts a chosen token or refuses it with a message. The rules themselves are the core's
// (rules/moves.h), asked about the position the scene stands for.

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "engine/position_bridge.h"

namespace CompleteProject {

int GameEngine::checkPath(const GameToken& t, int n) const {
    const int i = slotOf(*this, &t);
    return i < 0 ? 3 : rules::pathCode(positionOf(*this), i, n);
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

std::string GameEngine::validateChoice(const GameToken& t) const {
    const int i = slotOf(*this, &t);
    if (i < 0) return "MSGBLOCKED";
    const char* key = rules::refusal(positionOf(*this), i, currentDice);
    return key ? key : "";
}

}  // namespace CompleteProject
