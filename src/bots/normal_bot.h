#pragma once
// The normal bot: the game's own fixed priority list (rules/stand_in.h), the one a human whose time ran out gets.

#include "rules/stand_in.h"

namespace bots {

// The slot to move for the seat on turn with `count`, or -1 when no token can move.
inline int normalChoice(const rules::Position& p, int count) { return rules::standInChoice(p, count); }

}  // namespace bots
