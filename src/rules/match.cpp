// The match driver: the events of a match as steps of its Position.

#include "rules/match.h"

#include <cassert>

#include "rules/stand_in.h"

namespace rules {

using namespace CompleteProject;

namespace {

// The position comes back as given, and `what` stays at its default, Ignored. stepSurrender and
// stepTimeOut also start from this blank step, then overwrite `what` and `seat`.
Step ignored(const Position& p) {
    Step s;
    s.next = p;
    return s;
}

// Every step ends here, so no step can leave a position that play could not reach.
Step done(Step s) {
    assert(s.next.invalidReason().empty());
    return s;
}

const char* rollMessage(Roll r) {
    switch (r) {
        case Roll::Ask: return "MSGTURN";
        case Roll::Tie: return "MSGTIE";
        case Roll::Start: return "MSGSTARTGAME";
        case Roll::End: return nullptr;
    }
    return nullptr;
}

const char* throwMessage(ResultLaunch r) {
    switch (r) {
        case CANMOVE: return "MOVE";
        case LOSSTURN: return "MSG3SIX";
        case FREEZE: return "MSGCANTMOVE";
    }
    return nullptr;
}

// The finish is tested before the goal's bonus: apply grants no 10 for the fourth token, so
// o.bonus is false there and the message would otherwise be MSG10NO.
const char* moveMessage(const Outcome& o) {
    if (o.kind == MoveKind::Capture) return o.bonus ? "MSG20" : "MSG20NO";
    if (o.kind != MoveKind::Goal) return nullptr;
    if (o.finished) return "MSGENDS";
    return o.bonus ? "MSG10" : "MSG10NO";
}

const char* handOverMessage(Next n) {
    switch (n) {
        case Next::Again: return "MSGAGAIN";
        case Next::Turn: return "MSGTURN";
        case Next::Bonus:
        case Next::End: return nullptr;
    }
    return nullptr;
}

// The seat is passed in because it can differ from r.seat: a surrender during the roll names the
// seat that gave up, while r.seat is the one asked next.
Step rolled(const RollOutcome& r, Happened what, int seat) {
    Step s;
    s.next = r.next;
    s.what = what;
    s.seat = std::int8_t(seat);
    s.roll = r;
    s.message = rollMessage(r.what);
    return s;
}

// Changes p only when it returns true: with fewer than two active seats the roll's state is
// cleared and the stage becomes Over, where every step function ignores its event.
bool ended(Position& p) {
    if (p.activeSeats() >= 2) return false;
    p.opening = false;
    p.rolled = {};
    p.stage = Stage::Over;
    return true;
}

}  // namespace

Step stepThrow(const Position& p, int die) {
    // The turn is -1 until the roll asks a seat, and rollThrow indexes `rolled` with it, so a
    // negative turn must stop here.
    if (p.stage != Stage::Throw || p.turn < 0 || die < 1 || die > 6) return ignored(p);
    Step s;
    s.seat = p.turn;
    s.value = std::int8_t(die);
    if (p.opening) {
        s.next = rollThrow(p, die);
        s.what = Happened::RollThrown;
        return done(s);
    }
    s.thrown = throwDie(p, die);
    s.next = s.thrown.next;
    s.what = Happened::Thrown;
    s.message = throwMessage(s.thrown.result);
    return done(s);
}

Step stepChoice(const Position& p, int slot) {
    if (p.stage != Stage::Choose || slot < 0 || slot >= kTokens || Position::colourOf(slot) != p.turn ||
        p.tokens[slot].status == INACTIVE)
        return ignored(p);
    Step s;
    s.seat = p.turn;
    // A refusal keeps stage Choose and the count, so the same seat can answer again with another
    // slot.
    if (const char* why = refusal(p, slot, p.count)) {
        s.next = p;
        s.what = Happened::Refused;
        s.message = why;
        return s;
    }
    s.moved = apply(p, slot);
    s.next = s.moved.next;
    s.what = Happened::Moved;
    s.message = moveMessage(s.moved);
    return done(s);
}

Step stepHandOver(const Position& p) {
    if (p.stage != Stage::HandOver) return ignored(p);
    if (p.opening) {
        const RollOutcome r = rollHandOver(p);
        return done(rolled(r, Happened::Rolled, r.seat));
    }
    Step s;
    s.handed = handOver(p);
    s.next = s.handed.next;
    s.what = Happened::HandedOver;
    s.seat = s.next.turn;
    s.message = handOverMessage(s.handed.what);
    return done(s);
}

Step stepSurrender(const Position& p, int seat) {
    if (p.stage == Stage::Over || seat < 0 || seat >= kSeats || !p.seatPlaying(seat)) return ignored(p);
    Position n = p;
    n.seats[seat] = SURRENDER;
    for (int k = 0; k < 4; ++k) n.tokens[4 * seat + k] = Token{-1, INACTIVE};
    // This must come before the opening branch, because rollHandOver starts a main game for a lone
    // seat. With two seats in the roll, one surrender ends the match here instead.
    if (ended(n)) {
        Step s = ignored(n);
        s.what = Happened::Surrendered;
        s.seat = std::int8_t(seat);
        return done(s);
    }
    // The roll moves on at once to the next seat after the one on turn, whoever was throwing.
    if (n.opening) return done(rolled(rollHandOver(n), Happened::Surrendered, seat));
    // The seat on turn gives up whatever it was doing, its bonus and its throw again with it: the hand-over
    // passes the turn.
    if (n.turn == seat) {
        n.stage = Stage::HandOver;
        n.count = 0;
        n.bonus20 = n.bonus10 = false;
    }
    // If another seat is on turn, its stage, count and bonuses are untouched and it carries on
    // where it was.
    Step s = ignored(n);
    s.what = Happened::Surrendered;
    s.seat = std::int8_t(seat);
    return done(s);
}

Step stepTimeOut(const Position& p) {
    if (p.stage == Stage::Choose) return stepChoice(p, standInChoice(p, p.count));
    if (p.stage != Stage::Throw || p.turn < 0) return ignored(p);
    // No die is drawn here: the position stays in stage Throw, and the caller must follow with
    // stepThrow.
    Step s = ignored(p);
    s.what = Happened::MustThrow;
    s.seat = p.turn;
    return s;
}

const char* awaitedMessage(const Position& p) {
    if (p.stage == Stage::Throw) return !p.opening && p.sixes > 0 ? "MSGAGAIN" : "MSGTURN";
    if (p.stage != Stage::Choose) return nullptr;
    if (p.count == 20) return "MSG20";
    if (p.count == 10) return "MSG10";
    return "MOVE";
}

Step step(const Position& p, const Action& a) {
    switch (a.kind) {
        case Action::Throw: return stepThrow(p, a.value);
        case Action::Choose: return stepChoice(p, a.value);
        case Action::HandOver: return stepHandOver(p);
        case Action::Surrender: return stepSurrender(p, a.value);
        case Action::TimeOut: return stepTimeOut(p);
    }
    // Reached only when a.kind holds a value outside the enumerators.
    return ignored(p);
}

}  // namespace rules
