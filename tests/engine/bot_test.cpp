// The bot's rule order: bring a token out, open a barrier, land on a lone token, land on a safe square, else
// the furthest token.

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

class Bot : public EngineScene {
public:
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, true}, {BLUE, false}, {RED, false}}, BLUE);
    }
};

TEST_F(Bot, RuleOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;  // unlisted tokens at home
        int count;
        const char* choice;  // "" none
    };
    const std::vector<Case> cases = {
        {"five, start empty: the first token at home comes out", {{"Y1", 3}, {"Y4", 10}, {"B1", 59}}, 5, "Y2"},
        {"five, own barrier on the exit: the board decides", {{"Y1", 0}, {"Y2", 0}, {"Y3", 20}}, 5, "Y3"},
        {"six: the lowest slot of a movable own barrier", {{"Y1", 5}, {"Y3", 12}, {"Y4", 12}, {"B1", 62}}, 6, "Y3"},
        {"twenty: a capture is preferred", {{"Y1", 30}, {"Y2", 2}, {"B1", 5}}, 20, "Y2"},
        {"two captures: the lower slot", {{"Y1", 2}, {"Y2", 6}, {"B1", 56}, {"B2", 60}}, 3, "Y1"},
        {"own lone token off the safe squares beats an empty safe square", {{"Y1", 4}, {"Y2", 10}, {"Y3", 13}}, 3, "Y2"},
        {"nothing to take or secure: the furthest, lane first", {{"Y1", 20}, {"Y2", 65}, {"Y3", 40}}, 2, "Y2"},
        {"nothing movable", {{"Y1", 70}}, 4, ""},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 12; ++i) place(kNames[i], -1);
        for (const auto& [n, idx] : c.at) place(n, idx);
        engine->currentPlayer = &seat(YELLOW);
        engine->currentDice = c.count;
        GameToken* t = engine->selectMove();
        EXPECT_EQ(t ? t->gameObject().name() : std::string(), c.choice) << c.what;
        // The bot's choice is never refused.
        if (t) {
            EXPECT_TRUE(engine->choosable(*t)) << c.what;
        }
    }
}

TEST_F(Bot, BotMovesTwoSecondsAfterItsValue) {
    place("Y1", 0);
    engine->currentPlayer = &seat(YELLOW);
    rounds->playerIndex = YELLOW;
    roll(3);
    run(1.9);
    EXPECT_EQ(tok("Y1").ipath, 0);
    run(0.2);
    EXPECT_EQ(tok("Y1").ipath, 3);
    // A human touch never plays for the bot.
    EXPECT_FALSE(engine->preProcessClick(tok("Y1")));
}

}  // namespace
}  // namespace enginetest
