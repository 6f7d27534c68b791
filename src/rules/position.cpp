/*
 * Answers board and seat questions by scanning the token and seat arrays afresh on each call, so a
 * result follows an edit of the fields at once. The square queries compare against square(), which
 * gives -1 for a token off the board; barrierAt is built from the three others.
 */
#include "rules/position.h"

namespace rules {

using namespace CompleteProject;

int Position::occupancy(int sq) const {
    if (isGoalSquare(sq)) return 0;
    int n = 0;
    for (int i = 0; i < kTokens; ++i)
        if (square(i) == sq) ++n;
    return n;
}

int Position::firstAt(int sq) const {
    for (int i = 0; i < kTokens; ++i)
        if (square(i) == sq) return i;
    return -1;
}

int Position::secondAt(int sq) const {
    bool first = true;
    for (int i = 0; i < kTokens; ++i) {
        if (square(i) != sq) continue;
        if (!first) return i;
        first = false;
    }
    return -1;
}

bool Position::barrierAt(int sq) const {
    // Passing -1 would count the tokens off the board, so a caller must rule it out first. A count
    // of exactly 2 means both lookups below find a slot.
    if (occupancy(sq) != 2) return false;
    return colourOf(firstAt(sq)) == colourOf(secondAt(sq));
}

int Position::homeCount(int colour) const {
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (tokens[4 * colour + k].status == HOME) ++n;
    return n;
}

int Position::goalCount(int colour) const {
    int n = 0;
    for (int k = 0; k < 4; ++k)
        if (tokens[4 * colour + k].status == GOAL) ++n;
    return n;
}

int Position::activeSeats() const {
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (seatPlaying(s)) ++n;
    return n;
}

GamePhase Position::phase() const {
    if (stage == Stage::Over) return ENDGAME;
    return opening ? FIRSTGAME : MAINGAME;
}

int Position::finishedSeats() const {
    int n = 0;
    for (int s = 0; s < kSeats; ++s)
        if (seats[s] == FINISH) ++n;
    return n;
}

}  // namespace rules
