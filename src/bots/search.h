#pragma once
// The search bots: expectimax over the throws to come. At the seat's own choice every legal move is tried; at a
// throw the six faces are averaged, each with its chance of one in six; a rival's choice is taken to be the move
// that looks best to that rival at once. Leaves are judged by evaluate().

#include <limits>

#include "bots/evaluation.h"
#include "rules/position.h"

namespace bots {

// No limit at all, whatever the width of long (32 bits in WebAssembly).
inline constexpr long kNoLimit = std::numeric_limits<long>::max();

// The slot to move for the seat on turn with p.count, looking up to `throws` throws ahead (of whichever seat
// throws), judging with the weights `w`. Searches deeper than one throw that would visit more than `nodeLimit` positions are given up for the
// one before, so a move's cost is bounded and still a function of the position alone. `nodesVisited`, when given,
// is set to the positions visited in all.
int searchChoice(const rules::Position& p, int throws, const Weights& w = weights(), long nodeLimit = kNoLimit,
                 long* nodesVisited = nullptr);

}  // namespace bots
