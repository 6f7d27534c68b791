#pragma once
// The normal bot: a fixed priority list over the seat's four tokens in slot order, with no look-ahead and no
// randomness. The engine's selectMove answers with it, for a bot seat and for a human whose time ran out.

#include "rules/position.h"

namespace bots {

// The slot to move for the seat on turn with `count`, or -1 when no token can move. In order: bring a token out
// with a five; open a barrier with a six; land on a lone token off the safe squares (a capture, or a barrier of
// its own); land on a safe square; else the furthest movable token (the earlier slot on a tie).
int normalChoice(const rules::Position& p, int count);

}  // namespace bots
