#pragma once
// The bench signature: one number that stands for what the rules core and the bots do. A fixed set of seeded
// matches (every level, two to four seats, the opening roll included) is played through the match driver, every
// step's position is folded into the number, and positions met on the way are searched by the expert's search
// with its node count folded in too. Any change to a rule, a bot's choice or the search's order of visiting
// changes the number; a change that should not (a refactoring, a speed-up) must leave it as bench/README.md
// records it.

#include <cstdint>

namespace tournament {

struct BenchFigures {
    std::uint64_t signature = 0;
    int matches = 0;
    long steps = 0;
    int searched = 0;   // positions searched
    long nodes = 0;     // positions the searches visited
};

BenchFigures benchSignature();

}  // namespace tournament
