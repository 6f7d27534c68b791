// Whole games in the built scene: four bots on thrown physics dice from the opening roll to the results, and the
// same seed replaying the same game.

#include <gtest/gtest.h>

#include <string>

#include "board/game_player.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/ui.h"
#include "shell/phrases.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

const std::vector<harness::SeatSpec> kFourBots = {
    {YELLOW, true, "Ana"}, {BLUE, true, "Bruno"}, {RED, true, "Carla"}, {GREEN, true, "Dani"}};

constexpr double kWholeGameLimit = 4 * 3600;  // game seconds

TEST(WholeGame, FourBotsPlayFromTheOpeningRollToTheResults) {
    harness::GameHarness h(2024);
    h.seat(kFourBots);
    h.loadGame();
    ASSERT_TRUE(h.playOpeningRoll());
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == ENDGAME; }, kWholeGameLimit));

    EXPECT_TRUE(h.violations().empty()) << h.violations().front();
    // Three seats finished in order; the fourth is left on the board.
    EXPECT_EQ(h.rounds().getNumberOfFinishedPlayers(), 3);
    int places[5] = {};
    for (GamePlayer* p : h.rounds().players) {
        ASSERT_TRUE(p);
        ASSERT_GE(p->gameResult, 1);
        ASSERT_LE(p->gameResult, 4);
        ++places[p->gameResult];
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(places[k], 1) << "place " << k;
    // The four result lines name the seats, first place first.
    for (int k = 1; k <= 4; ++k) {
        const std::string line = h.label("Result" + std::to_string(k));
        EXPECT_FALSE(line.empty()) << k;
        const GamePlayer* seat = h.rounds().getPlayerByGamePos(k);
        ASSERT_TRUE(seat);
        EXPECT_NE(line.find(seat->playerName), std::string::npos) << line;
    }
    EXPECT_FALSE(h.moves().empty());
}

TEST(WholeGame, TheSameSeedPlaysTheSameGame) {
    auto play = [](std::uint64_t seed) {
        harness::GameHarness h(seed);
        h.seat(kFourBots);
        h.loadGame();
        EXPECT_TRUE(h.playOpeningRoll());
        h.step(600);
        EXPECT_TRUE(h.violations().empty()) << seed << ": " << h.violations().front();
        EXPECT_GT(h.moves().size(), 40u);
        EXPECT_TRUE(h.sawContaining(fillName(harness::GameHarness::text("MSGTURNBOT"), "Ana"))) << "messages are part of the game";
        return h.signature();
    };
    const std::uint64_t first = play(99);
    EXPECT_EQ(play(99), first);
    EXPECT_NE(play(100), first) << "the signature must see the game";
}

}  // namespace
