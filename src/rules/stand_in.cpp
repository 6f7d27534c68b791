// The stand-in choice: the game's fixed priority list.

#include "rules/stand_in.h"

#include "rules/moves.h"

namespace rules {

using namespace CompleteProject;

namespace {

// The square a count leads a token on the board to, or -1 past the goal square.
int targetOf(const Position& p, int slot, int count) {
    const int to = p.tokens[slot].ipath + count;
    return to <= kLastIndex ? Position::pathSquare(Position::colourOf(slot), to) : -1;
}

}  // namespace

int standInChoice(const Position& p, int count) {
    const int k = p.turn;
    if (k < 0 || k >= kSeats) return -1;
    const int first = 4 * k;
    auto movable = [&](int slot) { return pathCode(p, slot, count) == 0; };
    auto onBoard = [&](int slot) { return p.tokens[slot].status == PATH; };

    // Bring a token out: a five must be used for it while the exit is not closed by the seat's own barrier.
    if (count == 5) {
        const int s = Position::startSquare(k);
        const bool exitOpen = p.occupancy(s) < 2 || Position::colourOf(p.firstAt(s)) != k ||
                              Position::colourOf(p.secondAt(s)) != k;
        if (exitOpen)
            for (int i = first; i < first + 4; ++i)
                if (p.tokens[i].status == HOME) return i;
    }

    // Open a barrier: a six must be used for it when one of the seat's barriers can move.
    if (count == 6 || count == 7) {
        for (int i = first; i < first + 4; ++i) {
            const int s = p.square(i);
            if (s >= 0 && p.barrierAt(s) && movable(p.firstAt(s))) return i;
        }
    }

    // Land on a lone token outside the safe squares: a capture, or a barrier of the seat's own.
    for (int i = first; i < first + 4; ++i) {
        if (!onBoard(i)) continue;
        const int s = targetOf(p, i, count);
        if (s >= 0 && p.occupancy(s) == 1 && !Position::isSafe(s) && movable(i)) return i;
    }

    // Land on a safe square.
    for (int i = first; i < first + 4; ++i) {
        if (!onBoard(i)) continue;
        const int s = targetOf(p, i, count);
        if (s >= 0 && p.occupancy(s) <= 1 && Position::isSafe(s) && movable(i)) return i;
    }

    // The furthest movable token; the earlier slot wins a tie.
    int best = -1;
    for (int i = first; i < first + 4; ++i)
        if (onBoard(i) && movable(i) && (best < 0 || p.tokens[i].ipath > p.tokens[best].ipath)) best = i;
    return best;
}

}  // namespace rules
