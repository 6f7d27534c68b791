// The legality table: fixed board positions x counts -> the tokens of the seat on turn that the choice
// validation accepts, in the manner of a move-count table; the same table must hold with every colour turned
// one seat on (17 squares), since the board is the same from every seat.

#include <map>
#include <set>

#include "engine/engine_scene.h"
#include "support/legality_cases.h"

namespace enginetest {
namespace {

using Position = legalitycases::Case;
using legalitycases::positions;
using legalitycases::turned;

// All four seats are human and in play, so any colour can be put on turn. A path index counts from
// the colour's own start square (yellow 4, blue 21, red 38, green 55), so turning a position
// changes only the token names and keeps the indices.
class LegalityTable : public EngineScene {
protected:
    // Sets the seat and the count directly, without a throw, and asks the engine about each of
    // that seat's four tokens. The colour wraps round: seat 3 turned by 2 is (3 + 2) % 4 = 1,
    // blue.
    std::set<std::string> choosable(const Position& p, int seats, int count) {
        const int colour = (p.seat + seats) % 4;
        // All sixteen go home first, or tokens from the previous case would still block squares.
        for (int i = 0; i < 16; ++i) place(kNames[i], -1);
        for (const auto& [name, index] : p.at) place(turned(name, seats), index);
        engine->currentPlayer = rounds->players[colour];
        engine->currentDice = count;
        std::set<std::string> out;
        for (int k = 0; k < 4; ++k) {
            GameToken& t = *engine->fichas[4 * colour + k];
            if (engine->choosable(t)) out.insert(kNames[4 * colour + k]);
        }
        return out;
    }
    void SetUp() override {
        EngineScene::SetUp();
        startMatch({{YELLOW, false}, {BLUE, false}, {RED, false}, {GREEN, false}}, YELLOW);
    }
};

TEST_F(LegalityTable, EveryPositionAndCountGivesTheRecordedTokens) {
    for (const Position& p : positions())
        for (const auto& [count, want] : p.expected)
            EXPECT_EQ(choosable(p, 0, count), want) << p.name << ", count " << count;
}

TEST_F(LegalityTable, TheTableHoldsWithEveryColourTurnedOneSeatOn) {
    // One to three turns cover the other seats; a fourth would give the first table again.
    for (int seats = 1; seats <= 3; ++seats)
        for (const Position& p : positions())
            for (const auto& [count, want] : p.expected) {
                std::set<std::string> turnedWant;
                // The recorded names belong to the unturned seat, so they are turned by the same
                // amount as the position.
                for (const std::string& n : want) turnedWant.insert(turned(n, seats));
                EXPECT_EQ(choosable(p, seats, count), turnedWant)
                    << p.name << ", turned " << seats << " seats, count " << count;
            }
}

// The codes behind the table: overshoot before a full target before a barrier on the way.
TEST_F(LegalityTable, CheckPathCodes) {
    // Codes: 0 the way is free, 1 a barrier stands on it, 2 the target square is full, 3 the count
    // goes past the goal.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;
        std::string mover;
        int count;
        int code;
    };
    // Two cases traced: B1 at index 16 is on square 37, and five on is 42, past the pair on 40, so
    // 1. In the case before last B1 goes from 21 to 26, where Y3 and Y4 stand, and passes the pair
    // on 24; the full target is reported, so 2.
    const std::vector<Case> cases = {
        {"blue passes a red barrier on 40", {{"R1", 2}, {"R2", 2}, {"B1", 16}}, "B1", 5, 1},
        {"red is blocked by its own barrier", {{"R1", 2}, {"R2", 2}, {"R3", 0}}, "R3", 3, 1},
        {"target holds a blue and a yellow token", {{"B1", 7}, {"Y1", 24}, {"G1", 38}}, "G1", 3, 2},
        {"passing a mixed pair is free", {{"B1", 7}, {"Y1", 24}, {"G1", 38}}, "G1", 5, 0},
        {"one square before the goal, count 1", {{"Y1", 70}}, "Y1", 1, 0},
        {"one square before the goal, count 2", {{"Y1", 70}}, "Y1", 2, 3},
        {"overshoot wins over a full target", {{"Y1", 66}, {"Y2", 62}, {"Y3", 62}}, "Y2", 10, 3},
        {"a full target wins over a barrier on the way", {{"Y1", 20}, {"Y2", 20}, {"Y3", 22}, {"Y4", 22}, {"B1", 0}},
         "B1", 5, 2},
        {"from home every count leads to the start square", {{"R1", 34}, {"R2", 34}}, "Y1", 3, 2},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 16; ++i) place(kNames[i], -1);
        for (const auto& [n, idx] : c.at) place(n, idx);
        EXPECT_EQ(engine->checkPath(tok(c.mover), c.count), c.code) << c.what;
    }
}

TEST_F(LegalityTable, FourTokensCanAllReachTheGoalSquare) {
    place("Y1", 71);
    place("Y2", 71);
    place("Y3", 71);
    place("Y4", 70);
    // Yellow's index 71 is square 75. It reports no occupants although three tokens stand there,
    // so the two-token limit cannot refuse the fourth; getPrimAt still finds them.
    EXPECT_EQ(engine->countOcupation(75), 0);
    EXPECT_EQ(engine->checkPath(tok("Y4"), 1), 0);
    EXPECT_EQ(engine->getPrimAt(75), &tok("Y1"));
}

TEST_F(LegalityTable, EnemyScanReachesTenSquaresAndNoFurther) {
    for (int i = 0; i < 16; ++i) place(kNames[i], -1);
    place("Y1", 0);   // square 4
    place("B1", 0);   // square 21: 17 ahead, out of reach
    EXPECT_FALSE(engine->checkPathForEnemy(tok("Y1"), 10));
    place("B1", -1);
    place("G1", 28);  // square 15: 11 ahead
    EXPECT_FALSE(engine->checkPathForEnemy(tok("Y1"), 10));
    place("R1", 44);  // square 14: 10 ahead
    // The limit is inclusive: 14 - 4 = 10 counts. G1 is still on 15, eleven ahead, so R1 alone
    // makes the answer true.
    EXPECT_TRUE(engine->checkPathForEnemy(tok("Y1"), 10));
    place("R1", -1);
    place("Y2", 5);   // own lone token 5 ahead does not count
    EXPECT_FALSE(engine->checkPathForEnemy(tok("Y1"), 10));
}

TEST_F(LegalityTable, SquareQueriesScanInSlotOrder) {
    for (int i = 0; i < 16; ++i) place(kNames[i], -1);
    place("R1", 63);  // square 33
    place("B2", 12);  // square 33
    // R1 was placed first, yet B2 is the first found: slot 5 comes before slot 8, whatever the
    // order of arrival.
    EXPECT_EQ(engine->getPrimAt(33), &tok("B2"));
    EXPECT_EQ(engine->getSecondPrimAt(33), &tok("R1"));
    place("R1", -1);
    EXPECT_EQ(engine->getSecondPrimAt(33), nullptr);
    // Slots run from 0 to 15; 16 is one past the end and gives a default value, not an error.
    EXPECT_EQ(engine->getTokenPos(16), Vec3{});
    EXPECT_EQ(engine->getTokenName(16), "");
    EXPECT_EQ(engine->getTokenName(5), "B2");
}

}  // namespace
}  // namespace enginetest
