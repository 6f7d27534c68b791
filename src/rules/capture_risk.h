#pragma once
// How exposed a token stands: the chance that some foe can capture it before its own seat throws again. The
// hints for a human seat show it on the landing marker of the token chosen; it is read from the moves of the
// core alone, over the throws the foes may make.

#include "rules/position.h"

namespace rules {

// The chance, over the foes' throws, that some foe has a capture of the token in `slot` open to it during its
// next turn, playing its other choices (the moves after a six, a bonus count) so as to keep that capture open.
// Each foe still playing takes its turn from `p` as it stands (what an earlier foe moves meanwhile is left out),
// with its sixes, its third six and the bonus counts it may earn on the way; the foes' dice are independent, so
// the chances combine as 1 - (1 - a)(1 - b)... A token at home, in the lane or at the goal is never at risk.
double captureChance(const Position& p, int slot);

}  // namespace rules
