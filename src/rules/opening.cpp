// The opening roll: one throw per seat in seat order, re-throws of the tied seats only.

#include "rules/opening.h"

#include "rules/turns.h"

namespace rules {

using namespace CompleteProject;

Position openingRoll(const std::array<bool, kSeats>& inPlay) {
    Position p;
    for (int c = 0; c < kSeats; ++c) {
        p.seats[c] = inPlay[c] ? INGAME : PARKED;
        for (int k = 0; k < 4; ++k) p.tokens[4 * c + k] = Token{-1, std::uint8_t(inPlay[c] ? HOME : INACTIVE)};
    }
    p.opening = true;
    p.turn = -1;
    p.stage = Stage::HandOver;
    return p;
}

Position rollThrow(const Position& p, int die) {
    Position n = p;
    n.rolled[n.turn] = std::int8_t(die);
    n.stage = Stage::HandOver;
    return n;
}

Position beginMainGame(const Position& p, int first) {
    Position n;
    n.seats = p.seats;
    for (int c = 0; c < kSeats; ++c) {
        if (n.seats[c] == SKIPTURN) n.seats[c] = INGAME;
        const bool plays = n.seats[c] == INGAME;
        for (int k = 0; k < 4; ++k) n.tokens[4 * c + k] = Token{-1, std::uint8_t(plays ? HOME : INACTIVE)};
        if (plays) n.tokens[4 * c] = Token{0, PATH};
    }
    n.turn = std::int8_t(first);
    n.stage = Stage::Throw;
    return n;
}

namespace {

bool anyIngame(const Position& p) {
    for (int s = 0; s < kSeats; ++s)
        if (p.seats[s] == INGAME) return true;
    return false;
}

// Every tied seat gave up while the seats that lost the tie still sit out: they throw again among themselves,
// or nobody could throw and the roll would announce ties for ever.
void restoreSittingOut(Position& p) {
    bool any = false;
    for (int s = 0; s < kSeats; ++s) {
        if (p.seats[s] != SKIPTURN) continue;
        p.seats[s] = INGAME;
        p.rolled[s] = 0;
        any = true;
    }
    if (any) p.turn = -1;
}

RollOutcome start(const Position& p, int seat) {
    return RollOutcome{beginMainGame(p, seat), Roll::Start, std::int8_t(seat)};
}

// The next seat after the one on turn that is INGAME, in seat order, whether or not it has thrown.
RollOutcome ask(const Position& p) {
    RollOutcome o{p, Roll::Ask, -1};
    o.next.turn = std::int8_t(nextSeat(p, p.turn));
    o.next.stage = Stage::Throw;
    o.seat = o.next.turn;
    return o;
}

// Everybody in play has thrown: the single highest starts (the lowest slot among equals is the one named), a
// shared highest sends the others out for the rest of the roll and clears the tied seats' throws.
RollOutcome evaluateThrows(const Position& p) {
    int max = 0, winner = -1, atMax = 0;
    for (int s = 0; s < kSeats; ++s)
        if (p.seats[s] == INGAME && p.rolled[s] > max) max = p.rolled[s], winner = s;
    for (int s = 0; s < kSeats; ++s)
        if (p.seats[s] == INGAME && p.rolled[s] == max) ++atMax;
    if (atMax == 1) return start(p, winner);
    RollOutcome o{p, Roll::Tie, -1};
    Position& n = o.next;
    n.turn = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (!n.seatPlaying(s)) continue;
        if (n.rolled[s] < max)
            n.seats[s] = SKIPTURN;
        else
            n.rolled[s] = 0;
    }
    n.stage = Stage::HandOver;
    return o;
}

}  // namespace

RollOutcome rollHandOver(const Position& p) {
    Position n = p;
    if (!anyIngame(n)) restoreSittingOut(n);
    int inPlay = 0, thrown = 0, last = -1;
    for (int s = 0; s < kSeats; ++s) {
        if (n.seats[s] != INGAME) continue;
        ++inPlay;
        if (n.rolled[s] > 0) ++thrown;
        last = s;
    }
    if (inPlay == 0) {
        n.opening = false;
        n.stage = Stage::Over;
        return RollOutcome{n, Roll::End, -1};
    }
    if (inPlay == 1) return start(n, last);
    return thrown != inPlay ? ask(n) : evaluateThrows(n);
}

}  // namespace rules
