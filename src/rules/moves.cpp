// The moves of a count and what a chosen move does.

#include "rules/moves.h"

namespace rules {

using namespace CompleteProject;

namespace {

// The path index a count leads a token to: 0 from home whatever the count, -1 past the goal square.
int nextIndex(const Token& t, int count) {
    if (t.ipath < 0) return 0;
    const int n = t.ipath + count;
    return n <= kLastIndex ? n : -1;
}

// The colour is read from the first token on the square alone, so a barrier counts as the seat's
// own by that token.
bool ownBarrier(const Position& p, int square, int colour) {
    return p.barrierAt(square) && Position::colourOf(p.firstAt(square)) == colour;
}

// With a six, one of the seat's barriers must open when one can move the count.
bool someBarrierCanMove(const Position& p, int colour, int count) {
    for (int k = 0; k < 4; ++k) {
        const int slot = 4 * colour + k;
        const int s = p.square(slot);
        if (s >= 0 && ownBarrier(p, s, colour) && pathCode(p, p.firstAt(s), count) == 0) return true;
    }
    return false;
}

}  // namespace

// The overshoot test must come first, since -1 is no path index to look up a square with. A full
// target is tested before the way, so it gives 2 even when a barrier stands earlier.
int pathCode(const Position& p, int slot, int count) {
    const Token& t = p.tokens[slot];
    const int c = Position::colourOf(slot);
    const int last = nextIndex(t, count);
    if (last == -1) return 3;
    if (p.occupancy(Position::pathSquare(c, last)) == 2) return 2;
    // The scan starts one step ahead, so a token leaving its own barrier is not stopped by it:
    // from index 10 with count 3 it looks at 11, 12 and 13.
    for (int d = 1; d <= count; ++d) {
        const int s = Position::pathSquare(c, nextIndex(t, d));
        if (p.barrierAt(s)) return 1;
    }
    return 0;
}

// Tokens at home must be skipped: nextIndex leads them to 0 for whatever count, so pathCode could
// call a 20 or a 10 legal for a token that cannot play it.
bool canMoveCount(const Position& p, int colour, int count) {
    for (int k = 0; k < 4; ++k) {
        const int slot = 4 * colour + k;
        if (p.tokens[slot].status == PATH && pathCode(p, slot, count) == 0) return true;
    }
    return false;
}

const char* refusal(const Position& p, int slot, int count) {
    const Token& t = p.tokens[slot];
    const int c = Position::colourOf(slot);
    if (t.status == INACTIVE) return "MSGBLOCKED";
    if (t.status == GOAL) return "MSGGOAL";
    if (t.status == HOME) {
        if (count != 5) return "MSG5";
        // The seat's own barrier on its start square keeps every token at home: another token must move.
        return ownBarrier(p, Position::startSquare(c), c) ? "MSGEXITCLOSED" : nullptr;
    }
    // A seven is held to the same rule as a six. Once one own barrier can move, a lone token is
    // refused, and so is a token of another own barrier that is blocked; when none can move, the
    // rule falls away.
    if ((count == 6 || count == 7) && someBarrierCanMove(p, c, count)) {
        if (!ownBarrier(p, p.square(slot), c) || pathCode(p, slot, count) != 0) return "MSGPUENTE";
    }
    if (count == 5 && p.homeCount(c) > 0 && !ownBarrier(p, Position::startSquare(c), c)) return "MSGOUTFICHA";
    if (pathCode(p, slot, count) != 0) return "MSGBLOCKED";
    return nullptr;
}

bool Moves::contains(int s) const {
    // Only the first `size` entries count: the unused ones hold 0, which is itself a real slot.
    for (int i = 0; i < size; ++i)
        if (slot[i] == s) return true;
    return false;
}

Moves legalMoves(const Position& p, int count) {
    Moves m;
    if (p.turn < 0 || p.turn >= kSeats) return m;
    for (int k = 0; k < 4; ++k) {
        const int slot = 4 * p.turn + k;
        if (!refusal(p, slot, count)) m.slot[m.size++] = std::int8_t(slot);
    }
    return m;
}

namespace {

void sendHome(Position& p, int slot) { p.tokens[slot] = Token{-1, HOME}; }

// Reads the board before the move from p and writes to o.next. The count plays no part, as the
// token lands on index 0.
void exitMove(Outcome& o, const Position& p, int slot) {
    Position& n = o.next;
    const int c = Position::colourOf(slot);
    const int s = Position::startSquare(c);
    o.fromHome = true;
    const int occupants = p.occupancy(s);
    if (occupants == 0) {
        o.kind = MoveKind::Exit;
    } else if (occupants == 1) {
        o.partner = std::int8_t(p.firstAt(s));
        o.kind = Position::colourOf(o.partner) == c ? MoveKind::Barrier : MoveKind::Share;
    } else {
        // The seat's own pair is refused earlier with MSGEXITCLOSED, so at most one of the two is
        // its own, and the foreign one goes home.
        const int p1 = p.firstAt(s), p2 = p.secondAt(s);
        const bool own1 = Position::colourOf(p1) == c, own2 = Position::colourOf(p2) == c;
        int victim;
        if (own1) {
            victim = p2;
        } else if (own2) {
            victim = p1;
        } else {
            // A foreign pair: the later arrival of the two goes home.
            victim = p.lastOnStart[c] == p1 ? p1 : p2;
        }
        o.kind = MoveKind::Capture;
        o.victim = std::int8_t(victim);
        o.partner = std::int8_t(victim == p1 ? p2 : p1);
        sendHome(n, victim);
    }
    // lastOnStart is not updated here: it settles only foreign pairs, and a foreign token reaches
    // this square by walking.
    n.tokens[slot] = Token{0, PATH};
}

void walkMove(Outcome& o, const Position& p, int slot) {
    Position& n = o.next;
    const int c = Position::colourOf(slot);
    const int to = p.tokens[slot].ipath + p.count;
    const int s = Position::pathSquare(c, to);
    // pathCode refuses a target with two tokens, so a legal walk finds at most one here.
    if (p.occupancy(s) == 1) {
        const int other = p.firstAt(s);
        if (!Position::isSafe(s) && Position::colourOf(other) != c) {
            o.kind = MoveKind::Capture;
            o.victim = std::int8_t(other);
            sendHome(n, other);
        } else {
            o.kind = Position::colourOf(other) == c ? MoveKind::Barrier : MoveKind::Share;
            o.partner = std::int8_t(other);
        }
    } else {
        o.kind = to == kLastIndex ? MoveKind::Goal : MoveKind::Walk;
    }
    n.tokens[slot] = Token{std::int8_t(to), std::uint8_t(to == kLastIndex ? GOAL : PATH)};
    // A walk that ends on a start square is remembered there, whatever the token's colour.
    for (int k = 0; k < kSeats; ++k)
        if (s == Position::startSquare(k)) n.lastOnStart[k] = std::int8_t(slot);
}

}  // namespace

Outcome apply(const Position& p, int slot) {
    Outcome o;
    o.next = p;
    o.mover = std::int8_t(slot);
    Position& n = o.next;
    const int c = Position::colourOf(slot);
    if (p.tokens[slot].status == HOME)
        exitMove(o, p, slot);
    else
        walkMove(o, p, slot);

    n.stage = Stage::HandOver;
    n.lastMoved = std::int8_t(slot);
    // A bonus count gives way to the die that led to it: after a six and a capture, playing the 20
    // sets the count back to 6.
    if (n.count == 20 || n.count == 10) n.count = n.lastDice;
    if (o.kind == MoveKind::Capture) {
        // Tested on the new board, with the mover settled and the victim home. A capture made with
        // a bonus count can earn another 20 in the same way.
        n.bonus20 = o.bonus = canMoveCount(n, c, 20);
    } else if (o.kind == MoveKind::Goal) {
        if (n.goalCount(c) == 4) {
            o.finished = true;
            n.seats[c] = FINISH;
            // The place is counted from p, where this seat is not yet marked FINISH: with one seat
            // finished before it, it takes place 2.
            n.place[c] = std::int8_t(p.finishedSeats() + 1);
        } else {
            n.bonus10 = o.bonus = canMoveCount(n, c, 10);
        }
    }
    return o;
}

}  // namespace rules
