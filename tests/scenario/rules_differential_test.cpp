// Seeded bot matches on the real scene, followed move by move by the rules core alone: at every throw, every
// choice and every hand-over the two must agree (tests/support/rules_check.h).

#include <gtest/gtest.h>

#include "match/round_manager.h"
#include "support/harness.h"
#include "support/rules_check.h"

namespace {

using namespace CompleteProject;

struct Match {
    std::uint64_t seed;
    std::vector<Colors> seats;  // all bots
    std::vector<std::string> levels = {};  // stored level per listed seat; none: the normal bot
};

TEST(RulesDifferential, TheCoreAndTheSceneAgreeThroughWholeBotMatches) {
    const std::vector<Match> matches = {
        {15, {YELLOW, BLUE, RED, GREEN}},
        {4, {YELLOW, RED}},
        {7, {BLUE, RED, GREEN}},
        {21, {YELLOW, BLUE, RED, GREEN}},
        // Each level at the table: the scene plays what each seat's strategy chooses.
        {9, {YELLOW, BLUE, RED, GREEN}, {"expert", "easy", "hard", "bot"}},
    };
    for (const Match& m : matches) {
        harness::GameHarness h(m.seed);
        std::vector<harness::SeatSpec> seats;
        for (Colors c : m.seats) seats.push_back({c, true, ""});
        h.seat(seats);
        for (size_t i = 0; i < m.levels.size(); ++i)
            h.prefs().setString("key_botlevel" + std::to_string(int(m.seats[i]) + 1), m.levels[i]);
        h.checkRules();
        h.loadGame();
        const bool ended = h.runUntil([&] { return h.rounds().Fase == ENDGAME || !h.violations().empty(); }, 7200);
        EXPECT_TRUE(ended) << "seed " << m.seed << " did not end";
        for (const std::string& v : h.violations()) ADD_FAILURE() << "seed " << m.seed << ", " << v;
        // The check followed the match, not just its start.
        EXPECT_GT(h.rulesCheck()->movesChecked, 40) << "seed " << m.seed;
        EXPECT_GT(h.rulesCheck()->choicesChecked, 40) << "seed " << m.seed;
    }
}

}  // namespace
