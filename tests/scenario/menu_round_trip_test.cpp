// A whole session as a player drives it, without a window: the menu's start button, the fade, the opening roll, a
// game of bots to its results, the exit from the in-game options back to the menu, and a second start.

#include <gtest/gtest.h>

#include "match/round_manager.h"
#include "platform/ui.h"
#include "scenes/scenes.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

constexpr double kGameLimit = 4 * 3600;  // game seconds

std::string sceneName(harness::GameHarness& h) { return h.runtime().scene() ? h.runtime().scene()->name() : ""; }

TEST(MenuRoundTrip, StartPlayToTheResultsLeaveAndStartAgain) {
    harness::GameHarness h(77);
    h.seat({{YELLOW, true, "Ana"}, {RED, true, "Núria"}, {GREEN, true, "%s%n"}});
    registerMenuScene();
    registerGameScene();
    h.runtime().requestLoad("brevalomenu");
    h.step(0.5);

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(sceneName(h), "brevalomenu") << "round " << round;
        ASSERT_TRUE(h.click("btPlay3D"));
        h.step(0.5);
        ASSERT_TRUE(h.click("btStartGame"));
        ASSERT_TRUE(h.runUntil([&] { return sceneName(h) == "brevalogame"; }, 3)) << "the fade loads the game";

        ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == MAINGAME; }, 120)) << "the opening roll ends";
        ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == ENDGAME; }, kGameLimit)) << "the game ends";
        EXPECT_TRUE(h.violations().empty()) << h.violations().front();
        EXPECT_EQ(h.rounds().getNumberOfFinishedPlayers(), 2);
        EXPECT_NE(h.label("Result1"), "");

        // Close the results, then leave through the in-game options.
        h.step(1.0);
        ASSERT_TRUE(h.click("btCloseResults"));
        h.step(1.0);
        ASSERT_TRUE(h.click("btConfig"));
        h.step(1.0);
        ASSERT_TRUE(h.click("btExit"));
        ASSERT_TRUE(h.runUntil([&] { return sceneName(h) == "brevalomenu"; }, 2)) << "the exit loads the menu";
        h.step(0.5);
    }
    // The set-up the menu stored survives both games.
    EXPECT_EQ(h.prefs().getString("key_player2"), "player2");
    EXPECT_EQ(h.prefs().getString("key_player3"), "Núria");
    EXPECT_EQ(h.prefs().getInt("key_active2"), 0);
}

}  // namespace
