/*
 * One pass over the legal moves returns at once for leaving home or reaching the goal, and keeps a
 * safe landing and the rearmost token as fallbacks.
 */
#include "bots/easy_bot.h"

#include "rules/moves.h"

namespace bots {

using rules::Position;

int easyChoice(const Position& p, int count) {
    const rules::Moves moves = rules::legalMoves(p, count);
    if (moves.empty()) return -1;
    int rearmost = -1;
    int safe = -1;
    for (int slot : moves) {
        const rules::Token& t = p.tokens[slot];
        if (t.ipath < 0) return slot;  // a five out of home is the only choice it has
        const int to = t.ipath + count;
        if (to == rules::kLastIndex) return slot;
        if (safe < 0 && Position::isSafe(Position::pathSquare(Position::colourOf(slot), to))) safe = slot;
        // The test is strict, so of two tokens level at index 12 the one listed first stays.
        if (rearmost < 0 || t.ipath < p.tokens[rearmost].ipath) rearmost = slot;
    }
    return safe >= 0 ? safe : rearmost;
}

}  // namespace bots
