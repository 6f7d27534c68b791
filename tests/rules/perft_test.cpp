// Perft pins the core's move generation, throw evaluation and hand-over: from the start of a four-seat main game
// with yellow to throw, the paths through every face of every throw and every legal choice, depth by depth.

#include <gtest/gtest.h>

#include "rules/perft.h"
#include "rules/turns.h"

namespace {

TEST(Perft, TheStartOfAFourSeatGameCountsItsPathsToSixThrows) {
    const rules::Position start = rules::newGame({true, true, true, true}, 0);
    // Depth 1: 1..4 walk the one token out, 6 walks it too, a 5 brings out any of the three at home.
    const std::uint64_t pinned[] = {8, 64, 512, 4096, 36884, 353872};
    for (int d = 1; d <= 6; ++d) EXPECT_EQ(rules::perft(start, d), pinned[d - 1]) << "depth " << d;
    // Sharing the counts of throws met again must not change them: the plain walk agrees.
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(rules::perftWalked(start, d), pinned[d - 1]) << "depth " << d;
}

}  // namespace
