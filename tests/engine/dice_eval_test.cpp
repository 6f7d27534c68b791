// Dice evaluation through the round manager's routing: the six played as seven, the three-sixes penalty, the
// frozen throw and the exits a five opens.

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

// Three human seats with yellow on turn and green not playing. On yellow's path, index i is square
// 4 + i, -1 means at home and 71 is the goal.
class DiceEval : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, false}}, YELLOW);
    }
};

TEST_F(DiceEval, SixCountsSevenOnlyWithNoTokenAtHome) {
    // Tokens at the goal do not count as being at home, so with the other two on the track the six
    // is worth seven.
    place("Y1", 71);
    place("Y2", 71);
    place("Y3", 10);
    place("Y4", 20);
    roll(6);
    EXPECT_EQ(engine->currentDice, 7);
    EXPECT_TRUE(engine->canClick);
    EXPECT_TRUE(interf->said("MOVE PY"));

    // The count of sixes is cleared so that this six is not taken as the second in a row.
    engine->gDice6 = 0;
    place("Y4", -1);
    roll(6);
    EXPECT_EQ(engine->currentDice, 6);
    // A six does not bring a token out, so the one at home may not be chosen.
    EXPECT_FALSE(engine->choosable(tok("Y4")));
}

TEST_F(DiceEval, ThirdSixInARowSendsTheLastMovedTokenHomeAndPassesTheTurn) {
    // Y1 on its start square, three at home: each six stays six and earns another throw.
    for (int i = 0; i < 2; ++i) {
        roll(6);
        touch("Y1");
        ASSERT_TRUE(engine->moveDone);
        // The message comes once per six, so waiting for its count to reach i + 1 makes sure this
        // move has ended and not just the one before.
        ASSERT_TRUE(runUntil([&] { return interf->said("MSGAGAIN PY") && interf->count("MSGAGAIN PY") == i + 1; }));
    }
    EXPECT_EQ(tok("Y1").ipath, 12);  // square 16, on the track
    EXPECT_EQ(engine->gDice6, 2);
    roll(6);
    // The third six is never played as a move: its count is 0 and the penalty takes its place.
    EXPECT_EQ(engine->currentDice, 0);
    EXPECT_TRUE(interf->said("MSG3SIX PY"));
    EXPECT_TRUE(tok("Y1").waitForDead);
    // The turn passes two seconds after the penalty, so yellow is still on turn at 1.9 s and blue
    // at 2.1 s.
    run(1.9);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    run(0.2);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_EQ(engine->gDice6, 0);
    EXPECT_EQ(engine->lastMovedPrim, nullptr);
    // The token flies home and has the HOME status only on arrival, hence the wait of up to five
    // seconds.
    ASSERT_TRUE(runUntil([&] { return tok("Y1").status == HOME; }, 5));
}

// The penalty spares a last moved token in its goal lane (index 66) but still costs the throw. On
// the track the token goes home, alone or paired.
TEST_F(DiceEval, ThirdSixPenaltyCases) {
    struct Case {
        const char* what;
        int lastIndex;      // path index of the last moved token Y1
        int partnerIndex;   // Y2's path index, -1 at home
        bool sentHome;
    };
    const Case cases[] = {
        {"on the track at square 30", 26, -1, true},
        {"in its goal lane", 66, -1, false},
        {"sharing square 28 with its partner", 24, 24, true},
    };
    for (const Case& c : cases) {
        place("Y1", c.lastIndex);
        place("Y2", c.partnerIndex);
        engine->lastMovedPrim = &tok("Y1");
        engine->activetoken = &tok("Y1");
        // With two sixes already counted, the one rolled below is the third, without playing two
        // moves first.
        engine->gDice6 = 2;
        engine->currentPlayer = &seat(YELLOW);
        interf->messages.clear();
        rollColour(6, YELLOW);
        EXPECT_TRUE(interf->said("MSG3SIX PY")) << c.what;
        EXPECT_EQ(engine->currentDice, 0) << c.what;
        EXPECT_EQ(tok("Y1").waitForDead, c.sentHome) << c.what;
        if (c.partnerIndex >= 0) {
            // The partner is back in the centre of the square and stays there.
            Vec3 centre = Board::squarePosition(tok("Y2").square());
            // Two tokens sharing a square stand off its centre, so the one left behind has to be
            // moved back to the middle.
            EXPECT_NEAR((tok("Y2").getCoords() - centre).sqrMagnitude(), 0.0f, 1e-6f) << c.what;
            EXPECT_FALSE(tok("Y2").waitForDead) << c.what;
        }
        tok("Y1").setupToken(c.lastIndex);  // stop the flight before the next case
    }
}

// Calls checkDice directly with the count set by hand, so each result depends only on the placed
// tokens. With the goal at index 71, a token on 68 can move 3 but not 4, which would need index
// 72.
TEST_F(DiceEval, EvaluationOutcomes) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;
        int value;
        ResultLaunch result;
    };
    const std::vector<Case> cases = {
        // Blue pair on square 7 bars the way of the yellow pair on square 4.
        {"five, own barrier on the exit, the rest blocked", {{"Y1", 0}, {"Y2", 0}, {"B1", 54}, {"B2", 54}}, 5, FREEZE},
        {"five, a foreign pair on the exit", {{"B1", 51}, {"B2", 51}}, 5, CANMOVE},
        {"four, the only token three before the goal", {{"Y1", 68}, {"Y2", 71}, {"Y3", 71}}, 4, FREEZE},
        {"three, the only token three before the goal", {{"Y1", 68}, {"Y2", 71}, {"Y3", 71}}, 3, CANMOVE},
        {"any count but five with every token at home", {}, 4, FREEZE},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i) place(kNames[i], -1);
        // This counter is static and outlives a single case, so goal tokens of an earlier case
        // must not carry over.
        GameEngine::numYellowGoal = 0;
        for (const auto& [n, idx] : c.at) place(n, idx);
        engine->currentPlayer = &seat(YELLOW);
        engine->gDice6 = 0;
        engine->currentDice = c.value;
        EXPECT_EQ(engine->checkDice(), c.result) << c.what;
    }
    // Leaves no tokens at the goal and no static count behind for whichever test runs next.
    for (int i = 0; i < 16; ++i) place(kNames[i], -1);
    GameEngine::numYellowGoal = 0;
}

TEST_F(DiceEval, FrozenThrowShowsItsMessageAndPassesAfterTwoSeconds) {
    // With Y1 back home all four yellow tokens are there, and a three cannot bring one out.
    place("Y1", -1);
    roll(3);
    EXPECT_TRUE(interf->said("MSGCANTMOVE PY"));
    EXPECT_FALSE(engine->canClick);
    run(1.9);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    run(0.2);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_TRUE(interf->said("MSGTURN PB"));
}

TEST_F(DiceEval, ValueOfAnotherColourIsShownAndIgnored) {
    roll(2);
    const int before = engine->currentDice;
    // Set by hand as a marker: its staying true shows that red's value did not open a new choice
    // for yellow.
    engine->moveDone = true;
    rollColour(5, RED);
    EXPECT_EQ(engine->currentDice, before);
    EXPECT_TRUE(engine->moveDone);
}

// With the option at 0, each value moves the camera to the side view of seat 0, or to the top view
// in "2D" mode. With the option at 1, the evaluation makes no camera call at all.
TEST_F(DiceEval, CameraFollowsTheAutoTurnOptionAndTheView) {
    prefs().setInt("key_opt_autoturn", 0);
    roll(2);
    EXPECT_EQ(cam->calls.back(), "side 0");
    SaveData::gameMode = "2D";
    roll(2);
    EXPECT_EQ(cam->calls.back(), "top 0");
    prefs().setInt("key_opt_autoturn", 1);
    cam->calls.clear();
    roll(2);
    EXPECT_TRUE(cam->calls.empty());
}

}  // namespace
}  // namespace enginetest
