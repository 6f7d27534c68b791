// Turn flow: the start of the main game, the end of the game, and surrender in each situation of the seat on
// turn, where the turn must pass exactly once whatever hand-over was already under way.

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

class TurnFlow : public EngineScene {
public:
    void threeHumans() { startMatch({{YELLOW, false}, {BLUE, false}, {RED, false}}, YELLOW); }
    // How many times each seat has been announced on turn.
    int turnsOf(const std::string& name) { return interf->count("MSGTURN " + name) + interf->count("MSGTURNBOT " + name); }
};

TEST_F(TurnFlow, StartGamePutsOneTokenOutPerSeatAndHidesTheAbsentSeat) {
    startMatch({{YELLOW, false}, {BLUE, true}, {GREEN, false}}, BLUE);
    EXPECT_EQ(rounds->Fase, MAINGAME);
    EXPECT_EQ(rounds->numPlayers, 3);
    EXPECT_EQ(squareOf("Y1"), 4);
    EXPECT_EQ(squareOf("B1"), 21);
    EXPECT_EQ(squareOf("G1"), 55);
    EXPECT_EQ(engine->countHomeTokens(YELLOW), 3);
    EXPECT_EQ(tok("R1").status, INACTIVE);
    EXPECT_EQ(seat(RED).transform().localPosition(), (Vec3{-1000, 0, 0}));
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_EQ(dice->enabled, std::vector<int>{BLUE});
    // A bot throws 3 seconds after its announcement.
    EXPECT_TRUE(interf->said("MSGTURNBOT PB"));
    run(1.9);  // after the second the start took
    EXPECT_EQ(rollers[BLUE]->throws, 0);
    run(0.2);
    EXPECT_EQ(rollers[BLUE]->throws, 1);
}

TEST_F(TurnFlow, ANewSceneForgetsTheLastGamesGoalArrivals) {
    GameEngine::numBlueGoal = 3;   // left over from the game before
    rt.requestLoad("rules");
    EXPECT_EQ(GameEngine::numBlueGoal, 0);
}

TEST_F(TurnFlow, NextTurnWaitsForTheRollingDie) {
    threeHumans();
    roll(3);
    rollers[YELLOW]->valueSent = false;  // thrown again, still rolling
    engine->nextTurn();
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    rollers[YELLOW]->valueSent = true;
    engine->nextTurn();
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
}

TEST_F(TurnFlow, GameEndsWhenTwoSeatsAreLeftAndOneFinishes) {
    startMatch({{YELLOW, false}, {BLUE, false}}, YELLOW);
    place("Y1", 71);
    place("Y2", 71);
    place("Y3", 71);
    place("Y4", 67);
    roll(4);
    touch("Y4");
    ASSERT_TRUE(runUntil([&] { return rounds->Fase == ENDGAME; }, 10));
    EXPECT_EQ(interf->gameEnds, 1);
    EXPECT_EQ(seat(YELLOW).gameResult, 1);
    EXPECT_EQ(seat(BLUE).gameResult, 4);
    const int before = int(interf->messages.size());
    run(10);
    EXPECT_EQ(int(interf->messages.size()), before);  // nothing moves afterwards
    EXPECT_EQ(rounds->resultSeats(), (std::array<GamePlayer*, 4>{&seat(YELLOW), &seat(BLUE), nullptr, nullptr}));
}

TEST_F(TurnFlow, FourthTokenHomeWithASixPassesTheTurnWithoutAnotherThrow) {
    threeHumans();
    place("Y1", 71);
    place("Y2", 71);
    place("Y3", 71);
    place("Y4", 64);  // no token at home: the six counts seven and lands on the goal square
    roll(6);
    ASSERT_EQ(engine->currentDice, 7);
    touch("Y4");
    ASSERT_TRUE(runUntil([&] { return interf->said("MSGENDS PY"); }, 6));
    run(2.9);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    run(0.2);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_FALSE(interf->said("MSGAGAIN PY"));
    EXPECT_EQ(turnsOf("PB"), 1);
    EXPECT_EQ(engine->gDice6, 0);
    EXPECT_EQ(rounds->Fase, MAINGAME);  // two seats are still playing
}

// Each row puts the seat on turn in one situation, then it surrenders: the next seat gets the turn once.
TEST_F(TurnFlow, SurrenderOfTheSeatOnTurnPassesTheTurnExactlyOnce) {
    struct Case {
        const char* what;
        void (*situation)(TurnFlow&);
    };
    const Case cases[] = {
        {"waiting to throw", [](TurnFlow&) {}},
        {"asked to choose", [](TurnFlow& f) { f.roll(3); }},
        {"frozen throw, its pause under way", [](TurnFlow& f) {
             f.place("Y1", -1);
             f.roll(3);
             f.run(1.0);
         }},
        {"token walking", [](TurnFlow& f) {
             f.roll(3);
             f.touch("Y1");
             f.run(0.3);
         }},
        {"move settled, pause under way", [](TurnFlow& f) {
             f.place("Y1", 5);
             f.roll(5);  // onto the empty start square: no walk to wait for, the turn passes two seconds later
             f.touch("Y2");
             f.run(1.0);
         }},
        {"asked to throw again after a six", [](TurnFlow& f) {
             f.roll(6);
             f.touch("Y1");
             f.runUntil([&] { return f.interf->said("MSGAGAIN PY"); }, 5);
         }},
        {"bonus of twenty handed over", [](TurnFlow& f) {
             f.place("B1", 55);  // square 8, four on from Y1
             f.roll(4);
             f.touch("Y1");
             f.runUntil([&] { return f.engine->currentDice == 20 && !f.engine->moveDone; }, 6);
         }},
        {"goal reached, its pause under way", [](TurnFlow& f) {
             f.place("Y1", 67);
             f.place("Y2", 10);
             f.roll(4);
             f.touch("Y1");
             f.runUntil([&] { return f.interf->said("MSG10 PY"); }, 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        threeHumans();
        c.situation(*this);
        ASSERT_EQ(engine->currentPlayer, &seat(YELLOW));
        const int blueTurns = turnsOf("PB");
        const int redTurns = turnsOf("PR");
        rounds->deletePlayer(YELLOW);
        run(12);
        EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
        EXPECT_EQ(turnsOf("PB"), blueTurns + 1);
        EXPECT_EQ(turnsOf("PR"), redTurns);
        EXPECT_FALSE(engine->waitForMove || engine->waitForEat);
        // Blue plays on normally.
        roll(5);
        EXPECT_TRUE(engine->canClick);
    }
}

// The seat on turn gives up while its die rolls; the die settles before or after the surrender's pause ends.
// The die of a seat that gives up while it rolls is put away at once: nothing it could still show counts, and
// the turn passes once, after the usual pause.
TEST_F(TurnFlow, SurrenderWhileTheDieRollsPutsItAwayAndPassesTheTurnOnce) {
    threeHumans();
    rounds->lanzar();
    ASSERT_EQ(rollers[YELLOW]->throws, 1);
    rounds->deletePlayer(YELLOW);
    EXPECT_FALSE(rollers[YELLOW]->gameObject().activeSelf()) << "the die is put away at once";
    run(1.0);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW)) << "the turn passes after the pause";
    run(6);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_EQ(turnsOf("PB"), 1);
    EXPECT_EQ(turnsOf("PR"), 0);
    EXPECT_FALSE(interf->said("MSGAGAIN PY"));
}

TEST_F(TurnFlow, ChoiceOfASurrenderedSeatsTokenIsRefusedWithoutAMove) {
    threeHumans();
    roll(3);
    rounds->deletePlayer(YELLOW);
    // Even if a choice slips through before the turn passes, there is no token in play to move.
    engine->canClick = true;
    engine->ProcessClick("Y1", false);
    EXPECT_FALSE(engine->moveDone);
    EXPECT_EQ(tok("Y1").status, INACTIVE);
    EXPECT_FALSE(engine->preProcessClick(tok("Y1")));
    run(3);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_EQ(turnsOf("PB"), 1);
}

TEST_F(TurnFlow, SurrenderOfASeatNotOnTurnLeavesTheTurnAlone) {
    threeHumans();
    roll(3);
    rounds->deletePlayer(RED);
    EXPECT_EQ(tok("R1").status, INACTIVE);
    EXPECT_FALSE(seat(RED).gameObject().activeSelf());
    run(5);
    EXPECT_EQ(engine->currentPlayer, &seat(YELLOW));
    EXPECT_TRUE(engine->canClick);
    touch("Y1");
    ASSERT_TRUE(runUntil([&] { return engine->currentPlayer == &seat(BLUE); }, 5));
    roll(1);
    touch("B1");
    ASSERT_TRUE(runUntil([&] { return engine->currentPlayer == &seat(YELLOW); }, 5));
}

TEST_F(TurnFlow, SurrenderThatLeavesOneSeatEndsTheGameAndNothingPendingRuns) {
    startMatch({{YELLOW, true}, {BLUE, false}}, YELLOW);
    run(2.1);
    ASSERT_EQ(rollers[YELLOW]->throws, 1);
    roll(3);  // the bot will choose two seconds later
    rounds->deletePlayer(BLUE);
    EXPECT_EQ(rounds->Fase, ENDGAME);
    EXPECT_EQ(interf->gameEnds, 1);
    run(10);
    EXPECT_EQ(tok("Y1").ipath, 0);
    EXPECT_EQ(interf->gameEnds, 1);
    EXPECT_EQ(rounds->resultSeats()[0], &seat(YELLOW));
}

}  // namespace
}  // namespace enginetest
