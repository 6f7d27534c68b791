#pragma once
// The search bots' judgement of a position, in squares of progress: each token's way along its path, less what
// it risks standing where a foe can land on it before the seat's next throw, plus what it threatens, what a
// barrier or a safe square is worth, and the bonus counts granted; a seat that has finished outweighs all that.

#include "rules/position.h"

namespace bots {

// What the position is worth to one seat on its own.
double seatScore(const rules::Position& p, int seat);

// The chance that some foe lands on the token in `slot` with its next throw (0 on a safe square or in the lane).
double captureRisk(const rules::Position& p, int slot);

// What the position is worth to `me` against its rivals: its own score less a blend of the strongest rival's
// and the rivals' mean, so that it keeps the leader in check without ignoring the rest.
double evaluate(const rules::Position& p, int me);

}  // namespace bots
