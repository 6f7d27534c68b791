// Move execution: leaving home, sharing, capturing, the bonus counts of 20 and 10 and the seat that finishes.

#include "engine/engine_scene.h"
#include "platform/device.h"

namespace enginetest {
namespace {

// Three human seats on a board cleared of its opening tokens, so each test names every token that
// matters. A move changes path index and square at the second touch, while the walk, the effect,
// the bonus and the change of turn follow over later frames. Checks straight after touch therefore
// see the decision, and those after runUntil see its consequences.
class MoveExec : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, false}}, YELLOW);
        for (int i = 0; i < 16; ++i)
            if (tok(kNames[i]).status != INACTIVE) place(kNames[i], -1);
    }
    // Gives the turn to a seat with a count, as a settled die would.
    void turnTo(Colors c, int value) {
        // Must come before roll, which takes the die's colour from currentPlayer. The round
        // manager holds its own index of the seat on turn, so both are set to the same seat.
        engine->currentPlayer = &seat(c);
        rounds->playerIndex = c;
        roll(value);
    }
    bool turnWith(Colors c) { return runUntil([&] { return engine->currentPlayer == &seat(c); }, 20); }
};

// R1 goes from 41 to 45, where B1 stands. On a safe square the blue token is flagged to move aside
// and is not captured.
TEST_F(MoveExec, RedSharesSafeSquare45WithBlue) {
    place("R1", 3);   // square 41
    place("B1", 24);  // square 45, safe
    turnTo(RED, 4);
    touch("R1");
    EXPECT_EQ(squareOf("R1"), 45);
    EXPECT_EQ(tok("R1").fixtoken, 1);
    EXPECT_TRUE(tok("B1").waitForDisplace);
    ASSERT_TRUE(runUntil([&] { return !effects->shown.empty(); }, 3));
    EXPECT_EQ(effects->shown, std::vector<int>{effects->SPARKS});
    EXPECT_FALSE(tok("B1").waitForDead);
    // Two seconds after the arrival the turn goes on.
    EXPECT_TRUE(turnWith(YELLOW));
    EXPECT_EQ(squareOf("B1"), 45);
}

TEST_F(MoveExec, CaptureOnAPlainSquareGrantsTwentyThenTheCountReturns) {
    place("R1", 2);   // square 40
    place("B1", 23);  // square 44
    turnTo(RED, 4);
    // The vibration count is read first because it belongs to the device, not to this scene; only
    // the difference says anything.
    const long buzzes = platform::Device::vibrationCount();
    touch("R1");
    EXPECT_TRUE(engine->waitForEat);
    EXPECT_EQ(platform::Device::vibrationCount(), buzzes + 1) << "a capture vibrates once";
    ASSERT_TRUE(runUntil([&] { return interf->said("MSG20 PR"); }, 3));
    EXPECT_EQ(effects->shown, std::vector<int>{effects->DEAD});
    EXPECT_TRUE(engine->gCount20);
    // The bonus is played as a count of its own: currentDice becomes 20 while lastDice keeps the 4
    // that was thrown. R1 is then at index 6, and twenty more is index 26, square 64.
    ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20; }, 4));
    EXPECT_EQ(engine->currentPlayer, &seat(RED));
    EXPECT_TRUE(engine->canClick);
    EXPECT_EQ(engine->lastDice, 4);
    EXPECT_EQ(tok("B1").status, HOME);
    touch("R1");
    EXPECT_EQ(squareOf("R1"), 64);
    ASSERT_TRUE(turnWith(YELLOW));
}

// After the capture R1 is at index 59, and 59 + 20 = 79 is past the goal at 71. The other red
// tokens are at home, so nothing can use the twenty and the turn passes.
TEST_F(MoveExec, TwentyIsRefusedWhenNoTokenCanMoveIt) {
    place("R1", 55);  // square 25
    place("B1", 8);   // square 29
    turnTo(RED, 4);
    touch("R1");
    ASSERT_TRUE(runUntil([&] { return interf->said("MSG20NO PR"); }, 3));
    EXPECT_FALSE(engine->gCount20);
    ASSERT_TRUE(turnWith(YELLOW));
}

TEST_F(MoveExec, LeavingHome) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;  // blue idx 51 and red idx 34 are square 4
        const char* lastArrived;                       // the later arrival on square 4, if any
        int effect;                                    // -1 none
        const char* captured;                          // "" none
        const char* staysAside;                        // the token that ends on side 2
    };
    const std::vector<Case> cases = {
        {"empty start square", {}, "", -1, "", ""},
        {"one own token", {{"Y1", 0}}, "", 2, "", "Y1"},
        {"one foreign token", {{"B1", 51}}, "", 1, "", "B1"},
        {"own and foreign", {{"Y1", 0}, {"B1", 51}}, "", 0, "B1", "Y1"},
        {"foreign pair: the later arrival is taken", {{"B1", 51}, {"R1", 34}}, "B1", 0, "B1", "R1"},
        {"foreign pair, the other later", {{"B1", 51}, {"R1", 34}}, "R1", 0, "R1", "B1"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i)
            if (tok(kNames[i]).status != INACTIVE) place(kNames[i], -1);
        for (const auto& [n, idx] : c.at) place(n, idx);
        // Placing tokens does not say who reached yellow's start square last, so the test sets it.
        // With two foreign tokens there it decides which one is captured; the last two cases
        // differ in this alone.
        engine->lastYellow = *c.lastArrived ? &tok(c.lastArrived) : nullptr;
        effects->shown.clear();
        turnTo(YELLOW, 5);
        touch("Y2");
        EXPECT_EQ(tok("Y2").status, PATH) << c.what;
        EXPECT_EQ(squareOf("Y2"), 4) << c.what;
        auto expectAside = [&] {
            if (!*c.staysAside) return;
            EXPECT_EQ(squareOf(c.staysAside), 4) << c.what;
            Vec3 centre = Board::squarePosition(4);
            // A squared distance above 1e-4 means more than 0.01 units from the middle of the
            // square.
            EXPECT_GT((tok(c.staysAside).getCoords() - centre).sqrMagnitude(), 1e-4f) << c.what << ": not aside";
        };
        if (*c.captured) {
            EXPECT_TRUE(tok(c.captured).waitForDead) << c.what;
            // The capture earns twenty, played before the turn passes.
            ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20 && !engine->moveDone; }, 6)) << c.what;
            // Checked before Y2 plays its twenty, while both tokens still share the square.
            expectAside();
            touch("Y2");
        }
        ASSERT_TRUE(turnWith(BLUE)) << c.what;
        // The whole turn, the walk of twenty included, must show exactly this one effect, or none.
        EXPECT_EQ(effects->shown, c.effect < 0 ? std::vector<int>{} : std::vector<int>{c.effect}) << c.what;
        if (!*c.captured) expectAside();
        if (*c.captured) {
            // The captured token's way home is waited for separately, as the turn may pass before
            // it arrives.
            EXPECT_TRUE(runUntil([&] { return tok(c.captured).status == HOME; }, 5)) << c.what;
        }
    }
}

TEST_F(MoveExec, OwnBarrierOnTheStartSquareRefusesATokenFromHomeAndTheSeatChoosesAgain) {
    place("Y1", 0);
    place("Y2", 0);
    turnTo(YELLOW, 5);
    touch("Y3");
    EXPECT_EQ(tok("Y3").status, HOME);
    EXPECT_TRUE(interf->said("MSGEXITCLOSED"));
    EXPECT_FALSE(engine->moveDone);
    // Three seconds go by to show that a refusal does not start the change of turn. The five can
    // still be played by a token already out: Y1 goes from index 0 to 5.
    run(3.0);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW)) << "the five is still the seat's to play";
    touch("Y1");
    EXPECT_EQ(tok("Y1").ipath, 5);
    EXPECT_TRUE(turnWith(BLUE));
}

TEST_F(MoveExec, RefusedChoicesShowTheirMessageAndLeaveTheSeatFreeToChoose) {
    // With the time limit on, the seat has a clock whose stops can be counted.
    prefs().setInt("key_opt_timelimit", 1);
    place("Y1", 10);
    place("R1", 52);
    place("R2", 52);  // square 22, 8 ahead of Y1
    turnTo(YELLOW, 4);
    const int stops = interf->timerStops;
    touch("Y2");
    EXPECT_TRUE(interf->said("MSG5"));
    EXPECT_EQ(interf->timerStops, stops) << "a refused choice leaves the seat's clock running";
    EXPECT_FALSE(engine->moveDone);
    // The count is changed by hand to reach the second refusal without another turn: ten from
    // square 14 would pass the red pair on 22. Back at four, Y1 stops at 18, short of the pair.
    engine->currentDice = 10;
    touch("Y1");
    EXPECT_TRUE(interf->said("MSGBLOCKED"));
    EXPECT_FALSE(engine->moveDone);
    EXPECT_EQ(tok("Y1").ipath, 10);
    EXPECT_EQ(interf->timerStops, stops);
    engine->currentDice = 4;
    touch("Y1");
    EXPECT_TRUE(engine->moveDone);
    EXPECT_GT(interf->timerStops, stops) << "the move made stops the clock";
}

TEST_F(MoveExec, AnyOtherNameActsOnG4) {
    // Green has no seat in this fixture, so one is added before its token can be played.
    rounds->addOfflinePlayer(GREEN, "PG", true);
    place("G4", 5);
    engine->currentPlayer = &seat(GREEN);
    engine->currentDice = 3;
    engine->canClick = true;
    // A name that matches no token falls to the last slot: G4 walks from index 5 to 8.
    engine->ProcessClick("nobody", true);
    EXPECT_EQ(engine->activetoken, &tok("G4"));
    EXPECT_EQ(tok("G4").ipath, 8);
}

TEST_F(MoveExec, ReachingTheGoalGrantsTenOrRefusesIt) {
    // Two rounds in one scene: first Y2 is out and can use the ten, then it is at home and the
    // bonus is refused.
    for (bool another : {true, false}) {
        place("Y1", 67);
        place("Y2", another ? 10 : -1);
        // The counter is static and still holds the goal of the first round, so it is cleared
        // before the second.
        GameEngine::numYellowGoal = 0;
        interf->messages.clear();
        effects->shown.clear();
        turnTo(YELLOW, 4);
        touch("Y1");
        EXPECT_EQ(tok("Y1").status, GOAL);
        ASSERT_TRUE(runUntil([&] { return !effects->shown.empty(); }, 4));
        EXPECT_EQ(effects->shown, std::vector<int>{effects->FIREWALL});
        EXPECT_EQ(GameEngine::numYellowGoal, 1);
        EXPECT_TRUE(interf->said(another ? "MSG10 PY" : "MSG10NO PY"));
        // The pause after the goal is about four seconds: at 3.9 yellow still has the turn, and
        // 0.2 more takes it past the end.
        run(3.9);
        EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
        run(0.2);
        if (another) {
            EXPECT_EQ(engine->currentDice, 10);
            EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
            touch("Y2");
            EXPECT_EQ(tok("Y2").ipath, 20);
            ASSERT_TRUE(turnWith(BLUE));
            // Once the ten has been played, the count is the thrown 4 again.
            EXPECT_EQ(engine->currentDice, 4);
        } else {
            EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
        }
        // Back to yellow for the next round.
        tok("Y1").Init();
        tok("Y1").status = HOME;
    }
}

// Three tokens are placed at the goal and counted there, and Y4 walks the last five from 66 to 71.
// A finished seat gets no ten; its result is 1 as the first to finish.
TEST_F(MoveExec, FourthTokenFinishesTheSeatWithoutABonus) {
    place("Y1", 71);
    place("Y2", 71);
    place("Y3", 71);
    place("Y4", 66);
    place("B1", 10);  // a blue token that could play 10: no bonus is considered anyway
    turnTo(YELLOW, 5);
    touch("Y4");
    ASSERT_TRUE(runUntil([&] { return seat(YELLOW).playerStatus == FINISH; }, 4));
    EXPECT_EQ(effects->shown, std::vector<int>{effects->FIREWALL});
    EXPECT_TRUE(interf->said("MSGENDS PY"));
    EXPECT_FALSE(engine->gCount10);
    EXPECT_EQ(seat(YELLOW).gameResult, 1);
    EXPECT_EQ(rounds->numPlayersEnd, 1);
    // The turn passes about three seconds after the finish, bracketed by 2.9 and 3.1.
    run(2.9);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    run(0.2);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
}

TEST_F(MoveExec, SixThatCapturesPlaysTwentyFirstThenThrowsAgain) {
    place("Y1", 10);  // square 14
    place("R1", 50);  // square 20
    turnTo(YELLOW, 6);
    ASSERT_EQ(engine->currentDice, 6);
    touch("Y1");
    // The capture's twenty comes before the extra throw a six earns. Y1 goes from square 20 to 40,
    // and only then does the message for the new throw appear, with the count back at 6.
    ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20; }, 6));
    EXPECT_FALSE(interf->said("MSGAGAIN PY"));
    touch("Y1");
    EXPECT_EQ(squareOf("Y1"), 40);
    ASSERT_TRUE(runUntil([&] { return interf->said("MSGAGAIN PY"); }, 8));
    EXPECT_EQ(engine->currentDice, 6);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
}

TEST_F(MoveExec, CaptureByTheTwentyGrantsAnotherTwentyThenTheTurnPasses) {
    place("Y1", 10);  // square 14
    place("R1", 47);  // square 17
    place("B1", 16);  // square 37, twenty on from 17
    turnTo(YELLOW, 3);
    touch("Y1");
    ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20; }, 6));
    touch("Y1");
    EXPECT_TRUE(engine->waitForEat);
    // The messages of both captures stay in the list, so the second shows as a count of two.
    ASSERT_TRUE(runUntil([&] { return interf->count("MSG20 PY") == 2; }, 6));
    // The count is 20 already from the first bonus, so it cannot tell the two apart. Waiting for
    // moveDone to clear makes sure the second choice is open.
    ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20 && !engine->moveDone; }, 6));
    EXPECT_EQ(engine->lastDice, 3);
    touch("Y1");
    ASSERT_TRUE(turnWith(BLUE));
}

// A walk that would go on far longer than any count takes is ended by the engine's watchdog: the token is put on
// the square its count leads to, the log says so, and the turn goes on.
TEST_F(MoveExec, AWalkThatNeverEndsIsCutShortAndTheTurnGoesOn) {
    place("Y1", 10);
    turnTo(YELLOW, 3);
    ::testing::internal::CaptureStderr();
    touch("Y1");
    ASSERT_TRUE(tok("Y1").isMoving);
    GameToken& y1 = tok("Y1");
    // Thousands of waypoints to and fro, away from the target: five segments a second would take minutes.
    const Vec3 a = y1.tempPos.front(), away = a + (a - y1.tempPos.back());
    y1.tempPos.clear();
    for (int k = 0; k < 2000; ++k) y1.tempPos.push_back(k % 2 ? away : a);
    // The index of the last of the 2000 points. At five segments a second they take about 400
    // seconds, well over the 60 allowed below, so the walk cannot end by itself in time.
    y1.finalWaypoint = 1999;
    const bool passed = runUntil([&] { return engine->currentPlayer == &seat(BLUE); }, 60);
    // Fetched before the first ASSERT, which would leave the test on failure with stderr still
    // captured.
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(passed) << "the match hangs on the walk";
    EXPECT_FALSE(y1.isMoving);
    EXPECT_EQ(y1.ipath, 13);
    EXPECT_EQ(squareOf("Y1"), Board::yellowPath[13]);
    EXPECT_NE(log.find("Y1 still walking after"), std::string::npos) << log;
}

}  // namespace
}  // namespace enginetest
