#pragma once
// The opening roll: every seat in play throws once, in seat order; the single highest throw starts the main game;
// when the highest value is shared, only the seats that share it throw again (the others sit out as SKIPTURN),
// as often as needed. A Position with `opening` set is the roll under way: stage Throw while the seat on turn is
// to throw, stage HandOver once a throw is recorded (or before the first seat is asked).
//
// The driver (rules/match.h) steps it; these are its plain pieces.

#include <array>
#include <cstdint>

#include "rules/position.h"

namespace rules {

// The roll about to begin: seats in play INGAME with their tokens at home, the others PARKED with theirs out of
// play; nobody asked yet (turn -1, stage HandOver).
Position openingRoll(const std::array<bool, kSeats>& inPlay);

// The seat on turn threw `die` (1..6): its throw is recorded (a second throw of the same pass replaces the
// first) and the roll waits for its hand-over.
Position rollThrow(const Position& p, int die);

enum class Roll : std::uint8_t {
    Ask,    // `seat` is asked to throw ("MSGTURN")
    Tie,    // the highest throw is shared: the tied seats throw again, the others sit out ("MSGTIE")
    Start,  // `seat` starts: the main game has begun with it on turn ("MSGSTARTGAME")
    End,    // no seat is left to throw: the match is over without a main game
};

struct RollOutcome {
    Position next;   // Ask: stage Throw, `seat` on turn; Tie: stage HandOver, turn -1; Start: the main game;
                     // End: stage Over
    Roll what = Roll::Ask;
    std::int8_t seat = -1;
};

// One step of the roll once a throw is recorded: the next seat in play after the one on turn is asked, in seat
// order, until as many have thrown as are in play; then the throws are evaluated. A lone seat in play starts
// without a throw. When every tied seat has given up, the seats sitting out throw again among themselves.
RollOutcome rollHandOver(const Position& p);

// The main game begins with `first` on turn: the seats sitting out play again, every seat in play has its first
// token on its start square and three at home; seats that gave up or never played keep their tokens out of play.
Position beginMainGame(const Position& p, int first);

}  // namespace rules
