// The legality table: fixed board positions x counts -> the tokens of the seat on turn that the choice
// validation accepts, in the manner of a move-count table; the same table must hold with every colour turned
// one seat on (17 squares), since the board is the same from every seat.

#include <map>
#include <set>

#include "engine/engine_scene.h"

namespace enginetest {
namespace {

struct Position {
    const char* name;
    int seat;                                     // colour on turn
    std::vector<std::pair<std::string, int>> at;  // token -> path index (-1 home, 71 goal); others stay home
    std::map<int, std::set<std::string>> expected;  // count -> tokens that may be chosen
};

// Every expected set below was derived by hand from the rules, square by square (yellow path index i is square
// 4 + i; blue (21 + i) % 68; red (38 + i) % 68; green (55 + i) % 68; 64..71 the colour's lane).
const std::vector<Position>& positions() {
    static const std::vector<Position> p = {
        {"opening: one token out per seat",
         YELLOW,
         {{"Y1", 0}, {"B1", 0}, {"R1", 0}, {"G1", 0}},
         {{1, {"Y1"}}, {2, {"Y1"}}, {3, {"Y1"}}, {4, {"Y1"}}, {5, {"Y2", "Y3", "Y4"}}, {6, {"Y1"}}, {7, {"Y1"}},
          {10, {"Y1"}}, {20, {"Y1"}}}},
        {"own barrier on 14, a red barrier on 40 six ahead of Y3",
         YELLOW,
         {{"Y1", 10}, {"Y2", 10}, {"Y3", 30}, {"R1", 2}, {"R2", 2}, {"B1", 0}},
         {{1, {"Y1", "Y2", "Y3"}}, {2, {"Y1", "Y2", "Y3"}}, {3, {"Y1", "Y2", "Y3"}}, {4, {"Y1", "Y2", "Y3"}},
          {5, {"Y4"}}, {6, {"Y1", "Y2"}}, {7, {"Y1", "Y2"}}, {10, {"Y1", "Y2"}}, {20, {"Y1", "Y2"}}}},
        {"goal lane: the goal needs the exact count",
         YELLOW,
         {{"Y1", 66}, {"Y2", 70}, {"Y3", 71}, {"Y4", 60}, {"G1", 10}},
         {{1, {"Y1", "Y2", "Y4"}}, {2, {"Y1", "Y4"}}, {3, {"Y1", "Y4"}}, {4, {"Y1", "Y4"}}, {5, {"Y1", "Y4"}},
          {6, {"Y4"}}, {7, {"Y4"}}, {10, {"Y4"}}, {20, {}}}},
        {"a foreign pair on the start square",
         BLUE,
         {{"Y1", 17}, {"Y2", 17}, {"B1", 5}, {"B2", 40}},
         {{1, {"B1", "B2"}}, {2, {"B1", "B2"}}, {3, {"B1", "B2"}}, {4, {"B1", "B2"}}, {5, {"B3", "B4"}},
          {6, {"B1", "B2"}}, {7, {"B1", "B2"}}, {10, {"B1", "B2"}}, {20, {"B1", "B2"}}}},
        {"own barrier on the start square with a token at home",
         RED,
         {{"R1", 0}, {"R2", 0}, {"R4", 20}},
         {{1, {"R1", "R2", "R4"}}, {2, {"R1", "R2", "R4"}}, {3, {"R1", "R2", "R4"}}, {4, {"R1", "R2", "R4"}},
          {5, {"R1", "R2", "R3", "R4"}}, {6, {"R1", "R2"}}, {7, {"R1", "R2"}}, {10, {"R1", "R2", "R4"}},
          {20, {"R1", "R2", "R4"}}}},
        {"two own barriers, one stopped by a red barrier six ahead",
         GREEN,
         {{"G1", 10}, {"G2", 10}, {"G3", 30}, {"G4", 30}, {"R1", 33}, {"R2", 33}},
         {{1, {"G1", "G2", "G3", "G4"}}, {2, {"G1", "G2", "G3", "G4"}}, {3, {"G1", "G2", "G3", "G4"}},
          {4, {"G1", "G2", "G3", "G4"}}, {5, {"G1", "G2", "G3", "G4"}}, {6, {"G3", "G4"}}, {7, {"G3", "G4"}},
          {10, {"G3", "G4"}}, {20, {"G3", "G4"}}}},
    };
    return p;
}

// "Y3" turned `seats` colours on: "B3", "R3", "G3", then "Y3" again.
std::string turned(const std::string& name, int seats) {
    static const std::string letters = "YBRG";
    int c = int(letters.find(name[0]));
    return std::string(1, letters[(c + seats) % 4]) + name.substr(1);
}

class LegalityTable : public EngineScene {
protected:
    std::set<std::string> choosable(const Position& p, int seats, int count) {
        const int colour = (p.seat + seats) % 4;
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
    for (int seats = 1; seats <= 3; ++seats)
        for (const Position& p : positions())
            for (const auto& [count, want] : p.expected) {
                std::set<std::string> turnedWant;
                for (const std::string& n : want) turnedWant.insert(turned(n, seats));
                EXPECT_EQ(choosable(p, seats, count), turnedWant)
                    << p.name << ", turned " << seats << " seats, count " << count;
            }
}

// The codes behind the table: overshoot before a full target before a barrier on the way.
TEST_F(LegalityTable, CheckPathCodes) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> at;
        std::string mover;
        int count;
        int code;
    };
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
    EXPECT_TRUE(engine->checkPathForEnemy(tok("Y1"), 10));
    place("R1", -1);
    place("Y2", 5);   // own lone token 5 ahead does not count
    EXPECT_FALSE(engine->checkPathForEnemy(tok("Y1"), 10));
}

TEST_F(LegalityTable, SquareQueriesScanInSlotOrder) {
    for (int i = 0; i < 16; ++i) place(kNames[i], -1);
    place("R1", 63);  // square 33
    place("B2", 12);  // square 33
    EXPECT_EQ(engine->getPrimAt(33), &tok("B2"));
    EXPECT_EQ(engine->getSecondPrimAt(33), &tok("R1"));
    place("R1", -1);
    EXPECT_EQ(engine->getSecondPrimAt(33), nullptr);
    EXPECT_EQ(engine->getTokenPos(16), Vec3{});
    EXPECT_EQ(engine->getTokenName(16), "");
    EXPECT_EQ(engine->getTokenName(5), "B2");
}

}  // namespace
}  // namespace enginetest
