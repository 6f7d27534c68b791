// A human's choice: the tokens the seat can move are lit while it must choose, and only then; with the option on,
// a choice that holds a single move is played for the seat after a short beat.

#include "bots/strategy.h"
#include "engine/engine_scene.h"
#include "engine/position_bridge.h"
#include "rules/capture_risk.h"
#include "rules/moves.h"
#include "shell/stored_keys.h"

namespace enginetest {
namespace {

class HumanChoice : public EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, true}}, YELLOW);
    }
    // The names of the lit tokens, in slot order.
    std::vector<std::string> lit() const {
        std::vector<std::string> names;
        for (int i = 0; i < 16; ++i)
            if (engine->fichas[i]->movableLit()) names.push_back(kNames[i]);
        return names;
    }
    void autoMove(bool on) { prefs().setInt(kKeyAutoMove, on ? 1 : 0); }
    void hints(bool on) { prefs().setInt(kKeyHints, on ? 1 : 0); }
    // Y1 on its start square can take B1 four on; Y2 would land three ahead of R2.
    void captureOrExposure() {
        place("B1", 55);  // square 8
        place("Y2", 10);  // square 14, four on is 18
        place("R2", 45);  // square 15
        roll(4);
    }
    double riskOf(const std::string& name) const {
        const int slot = slotOf(*engine, &tok(name));
        return rules::captureChance(rules::apply(positionOf(*engine), slot).next, slot);
    }
};

using Names = std::vector<std::string>;

TEST_F(HumanChoice, TheTokensThatCanMoveAreLitWhileTheSeatChooses) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;
        int die;
        Names lit;
    };
    const Case cases[] = {
        {"a three: the token out walks, home tokens cannot", {}, 3, {"Y1"}},
        {"a five with tokens at home: only they may be chosen", {}, 5, {"Y2", "Y3", "Y4"}},
        {"two out, one blocked by a blue barrier on the way", {{"Y1", 10}, {"Y2", 20}, {"B1", 63}, {"B2", 63}}, 4, {"Y2"}},
        {"a six must open the seat's barrier", {{"Y2", 0}}, 6, {"Y1", "Y2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.requestLoad("rules");
        frame();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, true}}, YELLOW);
        for (const auto& [n, idx] : c.at) place(n, idx);
        EXPECT_EQ(lit(), Names{}) << "nothing is lit before the throw";
        roll(c.die);
        EXPECT_EQ(lit(), c.lit);
    }
}

TEST_F(HumanChoice, ALitTokenStaysLitOverARefusalAndEveryLightGoesOutWithTheMove) {
    place("Y2", 10);
    roll(3);
    ASSERT_EQ(lit(), (Names{"Y1", "Y2"}));
    touch("Y3");  // at home with a three: refused with a message
    EXPECT_TRUE(interf->said("MSG5"));
    EXPECT_EQ(lit(), (Names{"Y1", "Y2"}));
    touch("Y2");
    EXPECT_EQ(lit(), Names{});
    run(4);
    // Blue, a human too, has its turn: nothing is lit until it has thrown.
    ASSERT_EQ(engine->currentPlayer, &seat(BLUE));
    EXPECT_EQ(lit(), Names{});
    roll(2);
    EXPECT_EQ(lit(), Names{"B1"});
}

TEST_F(HumanChoice, ABotSeatNeverShowsLitTokens) {
    place("Y1", -1);
    roll(3);  // yellow is frozen, blue passes
    ASSERT_TRUE(runUntil([&] { return engine->currentPlayer == &seat(BLUE); }, 5));
    roll(1);
    touch("B1");
    ASSERT_TRUE(runUntil([&] { return engine->currentPlayer == &seat(RED); }, 8));
    bool everLit = false;
    roll(3);
    for (int f = 0; f < 300 && engine->currentPlayer == &seat(RED); ++f) {
        everLit = everLit || !lit().empty();
        frame();
    }
    EXPECT_FALSE(everLit);
}

TEST_F(HumanChoice, TheBonusOfACaptureLightsTheTokensThatCanWalkTwenty) {
    place("B1", 55);  // square 8, four on from Y1
    place("Y2", 60);  // twenty would pass its goal
    roll(4);
    touch("Y1");
    ASSERT_TRUE(runUntil([&] { return engine->currentDice == 20 && !engine->moveDone; }, 6));
    EXPECT_EQ(lit(), Names{"Y1"});
}

TEST_F(HumanChoice, AChoicePutBackIntoTheSceneIsLitAtTheNextFrame) {
    place("Y2", 10);
    roll(3);
    touch("Y2");
    run(4);
    ASSERT_EQ(engine->currentPlayer, &seat(BLUE));
    // Back to yellow's choice of a three, as a resumed match or a move taken back would put it.
    rules::Position p = positionOf(*engine);
    p.turn = YELLOW;
    p.stage = rules::Stage::Choose;
    p.count = 3;
    p.tokens[1] = {10, PATH};
    setPosition(*engine, p);
    engine->canClick = true;
    EXPECT_EQ(lit(), Names{});
    frame();
    EXPECT_EQ(lit(), (Names{"Y1", "Y2"}));
}

TEST_F(HumanChoice, GivingUpPutsTheLightsOut) {
    roll(3);
    ASSERT_EQ(lit(), Names{"Y1"});
    rounds->deletePlayer(YELLOW);
    EXPECT_EQ(lit(), Names{});
}

TEST_F(HumanChoice, WithTheOptionOnASingleMoveIsPlayedForTheSeat) {
    struct Case {
        const char* what;
        bool option;
        std::vector<std::pair<std::string, int>> at;
        int die;
        const char* moves;   // the token that must have moved, or "" when the seat must still choose
    };
    const Case cases[] = {
        {"one token out, a three", true, {}, 3, "Y1"},
        {"a five: three tokens at home leave alike", true, {}, 5, "Y2"},
        {"two tokens of a barrier walk alike", true, {{"Y2", 0}}, 6, "Y1"},
        {"two tokens on different squares", true, {{"Y2", 10}}, 3, ""},
        {"option off", false, {}, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt.requestLoad("rules");
        frame();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, true}}, YELLOW);
        autoMove(c.option);
        for (const auto& [n, idx] : c.at) place(n, idx);
        const int was = *c.moves ? tok(c.moves).ipath : 0;
        roll(c.die);
        run(0.3);
        EXPECT_FALSE(engine->moveDone) << "the player sees the die first";
        run(1.0);
        if (*c.moves) {
            EXPECT_TRUE(engine->moveDone);
            EXPECT_NE(tok(c.moves).ipath, was);
        } else {
            EXPECT_FALSE(engine->moveDone);
            EXPECT_TRUE(engine->canClick);
        }
    }
}

TEST_F(HumanChoice, ASingleMoveIsNotPlayedTwiceWhenThePlayerTouchesFirst) {
    autoMove(true);
    roll(3);
    touch("Y1");
    ASSERT_TRUE(engine->moveDone);
    const int after = tok("Y1").ipath;
    run(4);
    EXPECT_EQ(tok("Y1").ipath, after);
    EXPECT_EQ(engine->currentPlayer, &seat(BLUE));
}

TEST_F(HumanChoice, WithTheHintsOnTheExpertsChoiceIsMarkedAndATouchPlaysIt) {
    hints(true);
    captureOrExposure();
    const int expert = bots::chooseMove(bots::BotLevel::Expert, positionOf(*engine), 4);
    ASSERT_EQ(expert, 0) << "the capture is the expert's choice";
    engine->suggest();
    EXPECT_TRUE(tok("Y1").isBlinking);
    EXPECT_FALSE(tok("Y2").isBlinking);
    EXPECT_GT((ghost->transform().position() - Vec3{}).sqrMagnitude(), 0.01f) << "the landing marker shows";
    EXPECT_FALSE(engine->moveDone) << "a suggestion plays nothing";
    tok("Y1").SelectToken();
    EXPECT_TRUE(engine->moveDone);
    EXPECT_EQ(squareOf("Y1"), 8);
    EXPECT_EQ(engine->suggestion(), nullptr) << "nothing to suggest once the move is made";
}

TEST_F(HumanChoice, WithTheHintsOnTheLandingMarkerCarriesTheCaptureRisk) {
    hints(true);
    captureOrExposure();
    tok("Y2").SelectToken();
    ASSERT_TRUE(tok("Y2").isBlinking);
    EXPECT_NEAR(engine->landingRisk, riskOf("Y2"), 1e-12);
    EXPECT_GT(engine->landingRisk, 1.0 / 6 - 1e-9) << "R2 three behind square 18";
    tok("Y1").SelectToken();
    EXPECT_NEAR(engine->landingRisk, riskOf("Y1"), 1e-12) << "the mark follows the token marked";
    engine->clearGhostToken();
    EXPECT_EQ(engine->landingRisk, -1);
}

TEST_F(HumanChoice, WithTheHintsOffNothingIsSuggestedOrRated) {
    captureOrExposure();
    engine->suggest();
    for (const char* n : {"Y1", "Y2", "Y3", "Y4"}) EXPECT_FALSE(tok(n).isBlinking) << n;
    tok("Y2").SelectToken();
    EXPECT_EQ(engine->landingRisk, -1);
}

}  // namespace
}  // namespace enginetest
