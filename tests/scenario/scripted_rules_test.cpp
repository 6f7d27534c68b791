// Key rules end to end in the built scene, with forced die values: the throw goes through the die on the board,
// the choice through touches on the tokens, the surrender through the seat panel.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "shell/phrases.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

// A game with yellow a human on turn first and blue a bot.
std::unique_ptr<harness::GameHarness> humanYellowGame() {
    auto h = std::make_unique<harness::GameHarness>(5);
    h->seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}});
    h->loadGame();
    h->startGame(YELLOW);
    h->frames(2);
    return h;
}

// Throws the yellow die by touching it, and waits until the seat is asked to choose.
::testing::AssertionResult throwYellow(harness::GameHarness& h, int value) {
    h.forceNextDie(value);
    if (!h.touch("diceY")) return ::testing::AssertionFailure() << "the yellow die took no touch";
    if (!h.runUntil([&] { return h.engine().canClick; }, 20))
        return ::testing::AssertionFailure() << "no choice was asked for";
    return ::testing::AssertionSuccess();
}

// The two touches of a human's choice.
::testing::AssertionResult choose(harness::GameHarness& h, const std::string& token) {
    if (!h.touch(token) || !h.touch(token)) return ::testing::AssertionFailure() << token << " took no touch";
    return ::testing::AssertionSuccess();
}

TEST(ScriptedRules, OnlyAFiveTakesATokenOutOfItsNest) {
    struct Case {
        int value;
        bool leaves;
    };
    for (Case c : {Case{5, true}, Case{4, false}, Case{6, false}}) {
        SCOPED_TRACE(c.value);
        auto h = humanYellowGame();
        ASSERT_TRUE(throwYellow(*h, c.value));
        ASSERT_EQ(h->token("Y2").status, HOME);
        ASSERT_TRUE(choose(*h, "Y2"));
        h->step(2.0);
        if (c.leaves) {
            EXPECT_EQ(h->token("Y2").status, PATH);
            EXPECT_EQ(h->token("Y2").ipath, 0);
            EXPECT_EQ(h->token("Y2").square(), Board::startSquare(YELLOW));
        } else {
            EXPECT_EQ(h->token("Y2").status, HOME);
            EXPECT_TRUE(h->saw(harness::GameHarness::text("MSG5"))) << "the refusal is shown";
            EXPECT_TRUE(h->engine().canClick) << "the seat chooses again";
        }
        EXPECT_TRUE(h->violations().empty()) << h->violations().front();
    }
}

TEST(ScriptedRules, ACaptureSendsTheVictimHomeAndGrantsTwenty) {
    auto h = humanYellowGame();
    // Yellow on square 10, blue three squares on, on 13 (not a safe square).
    h->token("Y1").setupToken(6);
    h->token("B1").setupToken(60);
    ASSERT_EQ(h->token("B1").square(), 13);
    ASSERT_TRUE(throwYellow(*h, 3));
    ASSERT_TRUE(choose(*h, "Y1"));
    ASSERT_TRUE(h->runUntil([&] { return h->token("B1").status == HOME && !h->token("B1").isHoming; }, 15));
    EXPECT_EQ(h->token("Y1").square(), 13);
    ASSERT_TRUE(h->runUntil([&] { return h->engine().currentDice == 20 && h->engine().canClick; }, 10))
        << "the bonus is played by the captor";
    EXPECT_EQ(h->rounds().playerIndex, YELLOW);
    EXPECT_TRUE(h->saw(fillName(harness::GameHarness::text("MSG20"), "Ana", "Bruno"))) << "who captured whom";
    ASSERT_TRUE(choose(*h, "Y1"));
    ASSERT_TRUE(h->runUntil([&] { return h->token("Y1").ipath == 29 && !h->token("Y1").isMoving; }, 15));
    EXPECT_TRUE(h->violations().empty()) << h->violations().front();
}

TEST(ScriptedRules, SurrenderOfTheSeatOnTurnPassesTheTurnOnce) {
    harness::GameHarness h(8);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}, {RED, true, "Carla"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    ASSERT_TRUE(throwYellow(h, 3));
    ASSERT_TRUE(choose(h, "Y1"));
    // Surrender while yellow's move is done and its hand-over is pending.
    ASSERT_TRUE(h.runUntil([&] { return h.token("Y1").ipath == 3 && !h.token("Y1").isMoving; }, 30));
    ASSERT_EQ(h.rounds().playerIndex, YELLOW);
    ASSERT_TRUE(h.click("btPlayer1"));
    ASSERT_TRUE(h.click("btSurrender"));
    ASSERT_TRUE(h.click("btConfirmYes"));
    EXPECT_EQ(h.rounds().players[YELLOW]->playerStatus, SURRENDER);
    for (const char* t : {"Y1", "Y2", "Y3", "Y4"}) EXPECT_EQ(h.token(t).status, INACTIVE) << t;

    std::vector<int> onTurn;
    int last = h.rounds().playerIndex;
    for (int f = 0; f < 6 * 60; ++f) {
        h.frames(1);
        if (h.rounds().playerIndex != last) onTurn.push_back(last = h.rounds().playerIndex);
    }
    EXPECT_EQ(onTurn, std::vector<int>{BLUE}) << "blue takes the turn and keeps it for its own throw";
    EXPECT_EQ(h.rounds().Fase, MAINGAME);
    EXPECT_TRUE(h.violations().empty()) << h.violations().front();
}

// Giving up and leaving ask first; only a human seat may be given up.
TEST(ScriptedRules, GivingUpAndLeavingAskFirst) {
    harness::GameHarness h(3);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}, {RED, false, "Carla"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    auto shown = [&](const char* name) {
        platform::GameObject* o = h.scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    };

    // A computer seat's panel offers no give-up.
    ASSERT_TRUE(h.click("btPlayer2"));
    EXPECT_FALSE(shown("btSurrender"));
    EXPECT_FALSE(h.click("btSurrender"));
    ASSERT_TRUE(h.click("btClosePlayer"));

    // A human seat's does, but asks; cancelling changes nothing.
    ASSERT_TRUE(h.click("btPlayer3"));
    ASSERT_TRUE(h.click("btSurrender"));
    EXPECT_TRUE(shown("PanelConfirm"));
    EXPECT_NE(h.label("lbConfirmText").find("Carla"), std::string::npos) << h.label("lbConfirmText");
    EXPECT_EQ(h.rounds().players[RED]->playerStatus, INGAME);
    EXPECT_FALSE(h.click("btSwitchView")) << "the panel beneath waits behind the question";
    ASSERT_TRUE(h.click("btConfirmNo"));
    EXPECT_FALSE(shown("PanelConfirm"));
    EXPECT_EQ(h.rounds().players[RED]->playerStatus, INGAME);
    ASSERT_TRUE(h.click("btSurrender"));
    ASSERT_TRUE(h.click("btConfirmYes"));
    EXPECT_EQ(h.rounds().players[RED]->playerStatus, SURRENDER);

    // Leaving asks too; only the yes button goes to the menu.
    h.frames(30);
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(h.click("btExit"));
    EXPECT_TRUE(shown("PanelConfirm"));
    // Leaving removes the kept match: the question says so.
    EXPECT_NE(h.label("lbConfirmText").find("not kept"), std::string::npos) << h.label("lbConfirmText");
    h.step(0.5);
    EXPECT_EQ(h.scene().name(), "brevalogame");
    ASSERT_TRUE(h.click("btConfirmNo"));
    ASSERT_TRUE(h.click("btExit"));
    ASSERT_TRUE(h.click("btConfirmYes"));
    ASSERT_TRUE(h.runUntil([&] { return h.runtime().scene() && h.runtime().scene()->name() == "brevalomenu"; }, 2));
}

// With the time limit on, every choice a human owes runs against the clock: a refused token does not stop it,
// and the bonus counts of a capture (20) and of the goal (10) are timed like a throw's count.
TEST(ScriptedRules, TheTimeLimitHoldsForEveryChoice) {
    struct Case {
        const char* what;
        int roll;
        std::function<void(harness::GameHarness&)> setUp;
        const char* touchFirst;  // a choice the seat makes before the clock runs out, or ""
        int timedCount;          // the count the clock must cover
    };
    const Case cases[] = {
        {"a refused token", 4, [](harness::GameHarness&) {}, "Y2", 4},
        {"the capture's twenty", 3,
         [](harness::GameHarness& h) {
             h.token("Y1").setupToken(6);
             h.token("B1").setupToken(60);
         },
         "Y1", 20},
        {"the goal's ten", 4,
         [](harness::GameHarness& h) {
             h.token("Y1").setupToken(67);
             h.token("Y2").setupToken(10);
         },
         "Y1", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::GameHarness h(5);
        h.prefs().setInt("key_opt_timelimit", 1);
        h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}});
        h.loadGame();
        h.startGame(YELLOW);
        h.frames(2);
        c.setUp(h);
        ASSERT_TRUE(throwYellow(h, c.roll));
        ASSERT_TRUE(choose(h, c.touchFirst));
        ASSERT_TRUE(h.runUntil([&] { return h.engine().canClick && !h.engine().moveDone && h.engine().currentDice == c.timedCount; }, 15));
        EXPECT_EQ(h.interface().timer_mode, TIMER_ROUND) << "the seat's choice has no clock";
        // Nobody touches anything: the clock runs out and a move is played for the seat.
        const int generation = int(h.moves().size());
        ASSERT_TRUE(h.runUntil([&] { return h.engine().moveDone; }, GameInterface::kRoundTime + 2))
            << "the seat held the table past its time";
        EXPECT_GT(int(h.moves().size()), generation);
        EXPECT_TRUE(h.violations().empty()) << h.violations().front();
    }
}

}  // namespace
