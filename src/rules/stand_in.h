#pragma once
// The choice the game makes for a seat that does not choose: a fixed priority list over the seat's four tokens
// in slot order, with no look-ahead and no randomness. It is what a human whose time to choose ran out gets (the
// driver's timeOut), and the normal bot plays it at every choice.

#include "rules/position.h"

namespace rules {

// The slot to move for the seat on turn with `count`, or -1 when no token can move. In order: bring a token out
// with a five; open a barrier with a six; land on a lone token off the safe squares (a capture, or a barrier of
// its own); land on a safe square; else the furthest movable token (the earlier slot on a tie).
int standInChoice(const Position& p, int count);

}  // namespace rules
