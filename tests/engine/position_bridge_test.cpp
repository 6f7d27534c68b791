// The Position a scene stands for, and a Position put back into a scene.

#include "engine/engine_scene.h"
#include "engine/position_bridge.h"
#include "rules/turns.h"

namespace enginetest {
namespace {

class PositionBridge : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, true}, {RED, false}, {GREEN, true}}, BLUE);
    }
};

TEST_F(PositionBridge, AStartedGameReadsAsTheCoresNewGame) {
    EXPECT_EQ(positionOf(*engine), rules::newGame({true, true, true, true}, BLUE));
}

TEST_F(PositionBridge, ACapturedTokenReadsAsHomeAsSoonAsItIsTaken) {
    place("R1", 3);   // square 41
    place("B1", 23);  // square 44
    engine->currentPlayer = rounds->players[RED];
    engine->stage = rules::Stage::Choose;
    engine->currentDice = 3;
    engine->canClick = true;
    touch("R1");
    ASSERT_TRUE(tok("B1").waitForDead);
    EXPECT_EQ(positionOf(*engine).tokens[4], (rules::Token{-1, HOME}));
    EXPECT_EQ(positionOf(*engine).stage, rules::Stage::HandOver);
}

TEST_F(PositionBridge, APositionPutIntoTheSceneReadsBackTheSame) {
    rules::Position p = positionOf(*engine);
    auto put = [&](int slot, int ipath, Status s) { p.tokens[slot] = {std::int8_t(ipath), std::uint8_t(s)}; };
    put(0, 71, GOAL);   // yellow: two at the goal, a barrier in its lane
    put(1, 71, GOAL);
    put(2, 66, PATH);
    put(3, 66, PATH);
    put(8, 7, PATH);    // red and blue share safe square 45
    put(4, 24, PATH);
    p.seats[GREEN] = SURRENDER;
    for (int k = 0; k < 4; ++k) put(12 + k, -1, INACTIVE);
    p.turn = RED;
    p.stage = rules::Stage::Choose;
    p.count = 20;
    p.lastDice = 6;
    p.sixes = 1;
    p.lastMoved = 8;
    p.lastOnStart[BLUE] = 4;
    setPosition(*engine, p);
    EXPECT_EQ(positionOf(*engine), p);
    EXPECT_EQ(GameEngine::numYellowGoal, 2);
    EXPECT_EQ(engine->currentPlayer, rounds->players[RED]);
    EXPECT_EQ(rounds->playerIndex, RED);
    // The two on 45 stand apart, and the board passes the consistency check frame after frame.
    EXPECT_GT((tok("R1").getCoords() - tok("B1").getCoords()).sqrMagnitude(), 0.01f);
    run(1.0);
    EXPECT_EQ(positionOf(*engine), p);
    // The count is the seat's to play: red's bonus walks on from 45.
    touch("R1");
    EXPECT_EQ(tok("R1").ipath, 27);
}

}  // namespace
}  // namespace enginetest
