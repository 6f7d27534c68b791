#pragma once
// The moves of a count: which tokens of the seat on turn may be chosen, why a choice is refused, and what a
// chosen move does (apply). The engine's checkPath, choice validation and move execution read these; the bots
// search with them.

#include <array>
#include <cstdint>

#include "rules/position.h"

namespace rules {

// The legality code of moving a token a count: 0 legal, 1 a barrier on the way (first step to target), 2 the
// target holds two tokens, 3 the count passes the goal square. Overshoot is tested first, then the target.
int pathCode(const Position& p, int slot, int count);

// The term key that refuses choosing `slot` with `count` for the seat on turn, or nullptr when the choice is
// accepted: "MSGGOAL" (already at the goal), "MSG5" (leaving home needs a five), "MSGPUENTE" (a six must open one
// of the seat's barriers that can move), "MSGOUTFICHA" (a five must bring a token out), "MSGBLOCKED" (the way is
// blocked, the target full or the count too long; also a token off the board), "MSGEXITCLOSED" (a five, but the
// seat's own barrier closes its start square, so another token must move).
const char* refusal(const Position& p, int slot, int count);

// Whether some token of the colour on the board (status PATH) can move `count`: grants the 20 and the 10.
bool canMoveCount(const Position& p, int colour, int count);

// The tokens the seat on turn may choose for `count`, in slot order.
struct Moves {
    std::array<std::int8_t, 4> slot{};
    int size = 0;
    bool empty() const { return size == 0; }
    const std::int8_t* begin() const { return slot.data(); }
    const std::int8_t* end() const { return slot.data() + size; }
    bool contains(int s) const;
};
Moves legalMoves(const Position& p, int count);

// What a move did.
enum class MoveKind : std::uint8_t {
    Exit,         // left home onto an empty start square
    Walk,         // walked onto an empty square
    Share,        // ended beside a token of another colour (on a safe square, or on a start square from home)
    Barrier,      // ended beside a token of its own colour
    Capture,      // took a lone foreign token (or one of a foreign pair, leaving home); the victim goes home
    Goal,         // reached the goal square
};

struct Outcome {
    Position next;             // stage HandOver
    MoveKind kind = MoveKind::Walk;
    bool fromHome = false;     // the token left home
    std::int8_t mover = -1;
    std::int8_t victim = -1;   // a capture's victim
    std::int8_t partner = -1;  // the token that ends on the target square beside the mover (stays, when captured from a pair)
    bool bonus = false;        // the 20 of a capture or the 10 of the goal was granted (a token can move it)
    bool finished = false;     // the mover was the seat's fourth token at the goal
};

// Plays the move of `slot` with the position's count. The choice must be one legalMoves() gives; the result is
// the position once the move has settled: the count back from a bonus, the bonus granted or refused, the goal
// counted, the seat finished. The turn goes on with handOver().
Outcome apply(const Position& p, int slot);

}  // namespace rules
