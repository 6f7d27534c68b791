#pragma once
// Perft: the number of ways a match can go for a number of throws, counting every face of every throw and every
// legal choice, as chess engines count move paths to pin their move generation. A change to what a throw allows,
// which moves are legal or who throws next changes the counts.

#include <cstdint>

#include "rules/position.h"

namespace rules {

// The paths from `p` through the driver's steps to the position awaiting the throw after the `throws`-th (or to
// the end of the match, if it comes first): each throw branches six ways, each choice once per legal move, a
// hand-over not at all. Paths that meet again at a throw share their count: the rules cannot tell two tokens of
// one colour apart and read no count before the throw sets it, so throws are looked up by a position with its
// tokens sorted within each colour and those fields cleared.
std::uint64_t perft(const Position& p, int throws);

// The same count walked path by path with nothing shared: slow, for checking perft itself on shallow depths.
std::uint64_t perftWalked(const Position& p, int throws);

}  // namespace rules
