#pragma once
// The match driver: every event of a match as a plain function of a Position, giving the next Position and what
// happened. A match is one Position stepped only by these functions, from the opening roll to the end: the game
// presents each step (brings out the die, walks the token, shows the message, pauses) and saves the Position
// after it; the tournament, the benchmarks and the tests play whole matches with playMatch below; a room server
// steps its rooms with step() and the Actions its players send; a replay is a start and a list of Actions.
//
// What the Position waits for, and the event that moves it on:
//
//   stage Throw     stepThrow(p, die)      the seat on turn threw (in the opening roll or the main game)
//                   stepTimeOut(p)         its time ran out: the game throws its die for it (MustThrow)
//   stage Choose    stepChoice(p, slot)    the seat on turn chose a token for p.count
//                   stepTimeOut(p)         its time ran out: the stand-in choice is played for it
//   stage HandOver  stepHandOver(p)        who plays what next (the game shows the step's pause first)
//   stage Over      nothing                the match has ended
//   any stage       stepSurrender(p, seat) a seat gives up
//
// An event that does not fit the Position (a throw while a choice is awaited, a slot of another colour, a seat
// that is not playing, a value outside 1..6) changes nothing and says Ignored. Every step's Position is a
// reachable one (Position::isValid); debug builds assert it after every step.
//
// Messages are term keys for the game to translate; a message about a seat joins the seat's name to it as the
// game's phrases do (a bot seat's turn is told with the key and "BOT" appended: "MSGTURNBOT", "MSGAGAINBOT").

#include <cstdint>

#include "rules/moves.h"
#include "rules/opening.h"
#include "rules/position.h"
#include "rules/turns.h"

namespace rules {

enum class Happened : std::uint8_t {
    Ignored,      // the event does not fit the position; `next` is the position given
    RollThrown,   // opening roll: `seat` threw `value`; its hand-over comes next
    Rolled,       // opening roll's hand-over: `roll.what` is Ask, Tie, Start (the main game began) or End
    Thrown,       // main game: `seat` threw `value` for the count `next.count`; `thrown.result` is CANMOVE (stage
                  // Choose), LOSSTURN (the third six; `thrown.penalised` went home, or -1) or FREEZE (no move)
    Refused,      // the choice was refused: `message` says why; the seat chooses again (nothing changed)
    Moved,        // the chosen move was made: `moved` says what it did; its hand-over comes next
    HandedOver,   // main game's hand-over: `handed.what` is Bonus (stage Choose), Again or Turn (stage Throw) or End
    Surrendered,  // `seat` gave up: its tokens left the board. In the opening roll the roll moved on at once
                  // (`roll`); in the main game the turn passes by a hand-over if it was on turn; the match is
                  // Over when fewer than two seats are left
    MustThrow,    // time-out while a throw is awaited: the seat's die is thrown for it; nothing changed yet
};

struct Step {
    Position next;                   // the position after the event
    Happened what = Happened::Ignored;
    std::int8_t seat = -1;           // the seat the event is about; after a hand-over, the seat now on turn
    std::int8_t value = 0;           // the die value of a throw
    // The term key to show for the step, or nullptr: "MSGTURN" (a seat is asked to throw), "MSGTIE",
    // "MSGSTARTGAME", "MOVE" (choose a token), "MSG3SIX", "MSGCANTMOVE", a refusal of moves.h, "MSG20" or
    // "MSG20NO" (a capture's bonus granted or not), "MSG10" or "MSG10NO" (the goal's), "MSGENDS" (the seat's
    // fourth token reached the goal), "MSGAGAIN" (the same seat throws again).
    const char* message = nullptr;
    // The details of the event that has them; their own `next` is the step's `next`.
    ThrowOutcome thrown;             // Thrown
    Outcome moved;                   // Moved
    HandOver handed;                 // HandedOver
    RollOutcome roll;                // Rolled, and Surrendered during the opening roll
};

Step stepThrow(const Position& p, int die);
Step stepChoice(const Position& p, int slot);
Step stepHandOver(const Position& p);
Step stepSurrender(const Position& p, int seat);
// Choose: the stand-in choice (rules/stand_in.h) is played as the seat's (Moved). Throw: MustThrow.
Step stepTimeOut(const Position& p);

// The term key that tells the seat on turn what the position waits for it to do, as the step that led there did:
// "MSGTURN" (throw), "MSGAGAIN" (throw again after a six), "MOVE" (choose a token), "MSG20" or "MSG10" (choose a
// token for the bonus count); nullptr when nothing waits for a seat (a hand-over, the end). A match taken up from
// its save says it again.
const char* awaitedMessage(const Position& p);

// An event as data, for a match whose events arrive from elsewhere (a room's players, a record).
struct Action {
    enum Kind : std::uint8_t { Throw, Choose, HandOver, Surrender, TimeOut };
    Kind kind = HandOver;
    std::int8_t value = 0;  // the die (Throw), the slot (Choose) or the seat (Surrender)
    bool operator==(const Action&) const = default;
};
Step step(const Position& p, const Action& a);

// A match begins with the opening roll of the seats in play (rules/opening.h): nobody has been asked to throw
// yet, so its first event is a hand-over (the game shows "INTRO" and pauses before it).
inline Position startMatch(const std::array<bool, kSeats>& inPlay) { return openingRoll(inPlay); }

// A bound no real match comes near (a four-seat match of bots takes some 1,500 steps), so a loop always ends.
inline constexpr long kMatchStepBound = 200000;

// The one loop for matches played by the rules alone: from `p` until the match is Over, `die()` gives each throw's
// value (1..6) and `choose(position)` the slot the seat on turn plays for position.count; `watch(step)` sees every
// step. It stops early, with the match not Over, when a choice is refused or an event ignored (a chooser that
// finds no move), or after `maxSteps` steps. Returns the last position.
template <class Die, class Choose, class Watch>
Position playMatch(Position p, Die&& die, Choose&& choose, Watch&& watch, long maxSteps = kMatchStepBound) {
    for (long i = 0; i < maxSteps && p.stage != Stage::Over; ++i) {
        const Step s = p.stage == Stage::Throw    ? stepThrow(p, die())
                       : p.stage == Stage::Choose ? stepChoice(p, choose(p))
                                                  : stepHandOver(p);
        watch(s);
        if (s.what == Happened::Ignored || s.what == Happened::Refused) break;
        p = s.next;
    }
    return p;
}

template <class Die, class Choose>
Position playMatch(Position p, Die&& die, Choose&& choose) {
    return playMatch(p, die, choose, [](const Step&) {});
}

}  // namespace rules
