#pragma once
// The turn around the moves: the start of the main game, what a thrown value allows (the count, the third six,
// a frozen throw) and who plays what after a move (a bonus, another throw after a six, the next seat, the end).
// The engine's dice evaluation and turn flow follow these steps with their pauses and messages.

#include <array>
#include <cstdint>

#include "rules/position.h"

namespace rules {

// The main game begins: every seat in play has its first token on its start square and three at home, seats
// not in play are PARKED with their tokens out of play; `first` throws.
Position newGame(const std::array<bool, kSeats>& inPlay, int first);

// The count a thrown value gives the seat on turn: a six is played as seven when none of its tokens is at home.
int countOf(const Position& p, int die);

struct ThrowOutcome {
    Position next;                                   // stage Choose, or HandOver when nothing can be chosen
    CompleteProject::ResultLaunch result = CompleteProject::CANMOVE;
    std::int8_t penalised = -1;                      // the third six sent this token home
};

// Evaluates the count already in p.count for the seat on turn, as it stands after the throw: the sixes of the
// turn, the third six (the last moved token goes home from the track, count 0, LOSSTURN), or whether some token
// can move (CANMOVE) or none (FREEZE).
ThrowOutcome evaluate(const Position& p);
// countOf then evaluate: the seat on turn threw `die` (1..6).
ThrowOutcome throwDie(const Position& p, int die);

enum class Next : std::uint8_t {
    Bonus,   // the same seat chooses a token for the granted 20 or 10; no throw
    Again,   // the same seat throws again after a six
    Turn,    // the next seat in colour order throws
    End,     // fewer than two seats are still playing
};

struct HandOver {
    Position next;   // stage Choose (Bonus), Throw (Again, Turn) or Over (End)
    Next what = Next::Turn;
};

// Who plays what once a move has settled or a throw was lost or frozen. A seat that has finished or given up
// loses its pending bonus and its extra throw.
HandOver handOver(const Position& p);

// The seat after `seat` in colour order that is INGAME, or `seat` itself when there is none.
int nextSeat(const Position& p, int seat);

}  // namespace rules
