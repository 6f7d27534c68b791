// The refusals of a chosen token, each with its own message, and the record of the last arrival on each start
// square that decides which of a foreign pair a token leaving home takes.

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

class ChoiceValidation : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, false}}, YELLOW);
    }
};

TEST_F(ChoiceValidation, EachRefusalShowsItsMessageAndLeavesTheSeatFreeToChoose) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;  // yellow index i is square 4 + i; unlisted tokens at home
        int count;
        const char* chosen;
        const char* refusal;  // "" accepted
    };
    const std::vector<Case> cases = {
        {"a token at the goal", {{"Y1", 71}, {"Y2", 10}}, 3, "Y1", "MSGGOAL"},
        {"a token at home without a five", {{"Y1", 10}}, 3, "Y2", "MSG5"},
        {"a six with a movable own barrier: a single token", {{"Y1", 10}, {"Y2", 10}, {"Y3", 40}}, 6, "Y3",
         "MSGPUENTE"},
        {"a six with a movable own barrier: that barrier", {{"Y1", 10}, {"Y2", 10}, {"Y3", 40}}, 6, "Y2", ""},
        // Red's pair on square 40 fills the target of the barrier on square 34.
        {"a six: the barrier that cannot move",
         {{"Y1", 10}, {"Y2", 10}, {"Y3", 30}, {"Y4", 30}, {"R1", 2}, {"R2", 2}}, 6, "Y3", "MSGPUENTE"},
        {"a six with no movable own barrier", {{"Y3", 30}, {"Y4", 30}, {"R1", 2}, {"R2", 2}, {"Y1", 5}}, 6, "Y1", ""},
        {"a five with a token at home and the exit free", {{"Y1", 10}}, 5, "Y1", "MSGOUTFICHA"},
        {"a five, a lone foreign token on the exit", {{"Y1", 10}, {"B1", 51}}, 5, "Y1", "MSGOUTFICHA"},
        {"a five, a foreign pair on the exit", {{"Y1", 10}, {"B1", 51}, {"R1", 34}}, 5, "Y1", "MSGOUTFICHA"},
        {"a five, the own barrier closes the exit", {{"Y1", 10}, {"Y3", 0}, {"Y4", 0}}, 5, "Y1", ""},
        {"a five, a token at home behind the own barrier", {{"Y1", 10}, {"Y3", 0}, {"Y4", 0}}, 5, "Y2",
         "MSGEXITCLOSED"},
        {"a five with nobody at home", {{"Y1", 10}, {"Y2", 20}, {"Y3", 30}, {"Y4", 40}}, 5, "Y1", ""},
        // Blue's pair on square 16 stands on the way from 14 to 18.
        {"a barrier on the way", {{"Y1", 10}, {"B1", 63}, {"B2", 63}}, 4, "Y1", "MSGBLOCKED"},
        {"past the goal square", {{"Y1", 68}}, 4, "Y1", "MSGBLOCKED"},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 12; ++i) place(kNames[i], -1);
        GameEngine::numYellowGoal = 0;
        for (const auto& [n, idx] : c.at) place(n, idx);
        interf->messages.clear();
        engine->currentPlayer = &seat(YELLOW);
        engine->currentDice = c.count;
        engine->moveDone = false;
        engine->canClick = true;
        const int before = tok(c.chosen).ipath;
        engine->ProcessClick(c.chosen, false);
        if (*c.refusal) {
            EXPECT_EQ(interf->messages, std::vector<std::string>{c.refusal}) << c.what;
            EXPECT_FALSE(engine->moveDone) << c.what;
            EXPECT_TRUE(engine->canClick) << c.what;
            EXPECT_EQ(tok(c.chosen).ipath, before) << c.what;
        } else {
            EXPECT_TRUE(interf->messages.empty()) << c.what;
            EXPECT_TRUE(engine->moveDone) << c.what;
            EXPECT_NE(tok(c.chosen).ipath, before) << c.what;
        }
        EXPECT_EQ(engine->activetoken, &tok(c.chosen)) << c.what;
        // Let the accepted move settle and hand the turn back to yellow for the next case.
        engine->waitForMove = engine->waitForEat = false;
        settle();
    }
}

TEST_F(ChoiceValidation, AWalkEndingOnAStartSquareIsRecordedForThatSquaresColour) {
    struct Case {
        const char* mover;
        int fromIndex;  // one square before the start square on the mover's path
        GameToken* GameEngine::*record;
    };
    const Case cases[] = {
        {"R2", 33, &GameEngine::lastYellow},  // red index 34 is square 4
        {"Y2", 16, &GameEngine::lastBlue},    // yellow index 17 is square 21
        {"B2", 16, &GameEngine::lastRed},     // blue index 17 is square 38
        {"Y3", 50, &GameEngine::lastGreen},   // yellow index 51 is square 55
    };
    for (const Case& c : cases) {
        engine->lastYellow = engine->lastBlue = engine->lastRed = engine->lastGreen = nullptr;
        place(c.mover, c.fromIndex);
        tok(c.mover).moveToken(1, 0);
        int recorded = 0;
        for (GameToken* GameEngine::*f :
             {&GameEngine::lastYellow, &GameEngine::lastBlue, &GameEngine::lastRed, &GameEngine::lastGreen})
            if (engine->*f) ++recorded;
        EXPECT_EQ(engine->*(c.record), &tok(c.mover)) << c.mover;
        EXPECT_EQ(recorded, 1) << c.mover;
        settle();
    }
}

}  // namespace
}  // namespace enginetest
