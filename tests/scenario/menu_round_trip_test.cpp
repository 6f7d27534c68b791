// A whole session as a player drives it, without a window: the menu's start button, the fade, the opening roll, a
// game of bots to its results, the exit from the in-game options back to the menu, and a second start.

#include <gtest/gtest.h>

#include "board/game_player.h"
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

namespace {

using namespace CompleteProject;

// The results panel of a whole game: each seat's captures as the message line told them, "Play again" starting a
// fresh game with the same seats, and "Main menu" leading straight back to the menu.
TEST(ResultsPanel, CountsEachSeatsCapturesAndLeadsToANewGameOrTheMenu) {
    harness::GameHarness h(78);
    h.seat({{YELLOW, true, "Ana"}, {BLUE, true, "Bruno"}, {RED, true, "Carla"}});
    registerMenuScene();
    registerGameScene();
    h.loadGame();
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == ENDGAME; }, kGameLimit)) << "the game ends";
    h.step(1.0);

    int shown = 0;
    for (GamePlayer* seat : h.rounds().players) {
        if (!seat || seat->playerStatus == PARKED) continue;
        int told = 0;
        for (const std::string& m : h.messages())
            if (m.starts_with(seat->playerName + " captures ")) ++told;
        EXPECT_EQ(seat->captures, told) << seat->playerName;
        shown += told;
    }
    EXPECT_GT(shown, 0) << "a whole game of three bots without a capture";
    for (int k = 1; k <= 3; ++k) EXPECT_NE(h.label("ResultCounts" + std::to_string(k)), "") << k;
    EXPECT_EQ(h.label("ResultPlace1"), "1.");

    // Play again: the same seats in a new game, back at its opening roll.
    ASSERT_TRUE(h.click("btPlayAgain"));
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == FIRSTGAME; }, 5)) << "a new game starts";
    EXPECT_EQ(sceneName(h), "brevalogame");
    EXPECT_EQ(h.rounds().getNumberOfGamePlayers(), 3);
    EXPECT_EQ(h.rounds().players[BLUE]->playerName, "Bruno");
    EXPECT_EQ(h.rounds().players[BLUE]->captures, 0);

    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == ENDGAME; }, kGameLimit)) << "the second game ends";
    h.step(1.0);
    ASSERT_TRUE(h.click("btResultsMenu"));
    ASSERT_TRUE(h.runUntil([&] { return sceneName(h) == "brevalomenu"; }, 2)) << "the menu button loads the menu";
}

}  // namespace
