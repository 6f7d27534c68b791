#pragma once
// The search bots: expectimax over the throws to come. At the seat's own choice every legal move is tried; at a
// throw the six faces are averaged, each with its chance of one in six; a rival's choice is taken to be the move
// that looks best to that rival at once. Leaves are judged by evaluate().

#include "rules/position.h"

namespace bots {

// The slot to move for the seat on turn with p.count, looking `throws` throws ahead (of whichever seat throws).
int searchChoice(const rules::Position& p, int throws);

}  // namespace bots
