// The turn around the moves: the start, the throw and the hand-over.

#include "rules/turns.h"

#include "rules/moves.h"
#include "rules/opening.h"

namespace rules {

using namespace CompleteProject;

Position newGame(const std::array<bool, kSeats>& inPlay, int first) {
    return beginMainGame(openingRoll(inPlay), first);
}

int countOf(const Position& p, int die) {
    if (die == 6 && p.turn >= 0 && p.homeCount(p.turn) == 0) return 7;
    return die;
}

ThrowOutcome evaluate(const Position& p) {
    ThrowOutcome o;
    o.next = p;
    Position& n = o.next;
    const int c = p.turn;
    if (n.count == 6 || n.count == 7) ++n.sixes;
    // With no token moved this turn there is nothing to send home: a third six is then evaluated
    // like another throw and keeps its count, and the sixes <= 2 test in handOver still refuses a
    // fourth throw.
    if (n.sixes == 3 && n.lastMoved >= 0) {
        const Token& last = n.tokens[n.lastMoved];
        // Only a token on the track goes home; one in its lane stays, but the turn is lost all the same.
        if (last.status == PATH && last.ipath < kLaneIndex) {
            o.penalised = n.lastMoved;
            n.tokens[n.lastMoved] = Token{-1, HOME};
        }
        n.count = 0;
        n.stage = Stage::HandOver;
        o.result = LOSSTURN;
        return o;
    }
    const int start = Position::startSquare(c);
    bool movable = false;
    for (int k = 0; k < 4 && !movable; ++k) {
        const int slot = 4 * c + k;
        const Token& t = n.tokens[slot];
        if (t.status == PATH) {
            movable = pathCode(n, slot, n.count) == 0;
        } else if (t.status == HOME && n.count == 5) {
            // Leaving home onto a foreign token or pair is possible; only the seat's own barrier keeps it in.
            movable = n.occupancy(start) < 2 || Position::colourOf(n.firstAt(start)) != c ||
                      Position::colourOf(n.secondAt(start)) != c;
        }
    }
    o.result = movable ? CANMOVE : FREEZE;
    n.stage = movable ? Stage::Choose : Stage::HandOver;
    return o;
}

ThrowOutcome throwDie(const Position& p, int die) {
    Position q = p;
    q.count = std::int8_t(countOf(p, die));
    return evaluate(q);
}

int nextSeat(const Position& p, int seat) {
    // The distance runs to 4 so that the seat itself is tried last, and adding kSeats keeps the
    // remainder non-negative. From seat 3, d = 1 gives 8 % 4 = 0; from -1 it gives 4 % 4 = 0, so
    // the search starts at seat 0.
    for (int d = 1; d <= kSeats; ++d) {
        const int s = (seat + d + kSeats) % kSeats;
        if (p.seats[s] == INGAME) return s;
    }
    return seat;
}

HandOver handOver(const Position& p) {
    HandOver h;
    h.next = p;
    Position& n = h.next;
    const bool seatLeft = n.turn >= 0 && (n.seats[n.turn] == FINISH || n.seats[n.turn] == SURRENDER);
    // A pending bonus goes before the extra throw. After a six that captured, lastDice keeps the 6
    // while count becomes 20; once the 6 is back in count, the next hand-over can still grant the
    // throw.
    if (n.bonus20 || n.bonus10) {
        if (seatLeft) {
            // Clearing the count and both flags ends the recursion: the second call skips the
            // bonus and six branches and reaches the end test or the next seat.
            n.count = 0;
            n.bonus20 = n.bonus10 = false;
            return handOver(n);
        }
        if (n.bonus20) {
            if (n.lastDice != 20) n.lastDice = n.count;
            n.bonus20 = false;
            n.count = 20;
        }
        if (n.bonus10) {
            if (n.lastDice != 10) n.lastDice = n.count;
            n.bonus10 = false;
            n.count = 10;
        }
        n.stage = Stage::Choose;
        h.what = Next::Bonus;
        return h;
    }
    if ((n.count == 6 || n.count == 7) && n.sixes <= 2 && n.turn >= 0) {
        if (seatLeft) {
            n.count = 0;
            return handOver(n);
        }
        n.stage = Stage::Throw;
        h.what = Next::Again;
        return h;
    }
    if (n.activeSeats() < 2) {
        n.stage = Stage::Over;
        h.what = Next::End;
        return h;
    }
    // count is left as it was, so the new seat carries the old figure until throwDie overwrites
    // it. Without clearing lastMoved, a third six could send home a token of the previous seat.
    n.turn = std::int8_t(nextSeat(n, n.turn < 0 ? -1 : n.turn));
    n.lastMoved = -1;
    n.sixes = 0;
    n.stage = Stage::Throw;
    h.what = Next::Turn;
    return h;
}

}  // namespace rules
