// The chance that a foe can capture a token before its seat throws again, in small fixed positions whose answer
// can be counted by hand from the six faces.

#include <gtest/gtest.h>

#include "rules/capture_risk.h"
#include "rules/position_fixture.h"

namespace rulestest {
namespace {

// Yellow has just moved; only the seats named play (the others are parked, their tokens out of play).
rules::Position yellowMoved(const std::string& seats, const std::vector<std::pair<std::string, int>>& at) {
    rules::Position p = positionWith(YELLOW, 3, at);
    static const std::string letters = "YBRG";
    for (int c = 0; c < 4; ++c) {
        if (seats.find(letters[size_t(c)]) != std::string::npos) continue;
        p.seats[size_t(c)] = PARKED;
        for (int k = 0; k < 4; ++k) p.tokens[size_t(4 * c + k)] = {-1, INACTIVE};
    }
    p.stage = rules::Stage::HandOver;
    return p;
}

TEST(CaptureRisk, CountedOverTheFoesThrows) {
    struct Case {
        const char* what;
        std::string seats;
        std::vector<std::pair<std::string, int>> at;
        double chance;
    };
    // Y1 at path index 10 stands on square 14; B1 at 58 on square 11, three behind it.
    const Case cases[] = {
        {"a blue token three behind: a three", "YB", {{"Y1", 10}, {"B1", 58}}, 1.0 / 6},
        {"nine behind: a six, then a three", "YB", {{"Y1", 10}, {"B1", 52}}, 1.0 / 36},
        {"three behind a safe square", "YB", {{"Y1", 12}, {"B1", 60}}, 0},
        {"a blue and a red token three behind", "YBR", {{"Y1", 10}, {"B1", 58}, {"R1", 41}}, 1 - 25.0 / 36},
        {"twenty on from a capture blue can make with a three", "YBR", {{"Y1", 40}, {"B1", 0}, {"R1", 54}}, 1.0 / 6},
        {"in the lane", "YB", {{"Y1", 65}, {"B1", 58}}, 0},
        {"at home", "YB", {{"Y2", 10}, {"B1", 58}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::Position p = yellowMoved(c.seats, c.at);
        EXPECT_NEAR(rules::captureChance(p, slotNamed("Y1")), c.chance, 1e-9);
    }
}

TEST(CaptureRisk, AFoeThatHasGivenUpOrFinishedIsNoThreat) {
    for (PlayerStatus s : {SURRENDER, FINISH}) {
        rules::Position p = yellowMoved("YBR", {{"Y1", 10}, {"B1", 58}, {"R1", 41}});
        p.seats[BLUE] = s;
        EXPECT_NEAR(rules::captureChance(p, slotNamed("Y1")), 1.0 / 6, 1e-9) << "only red is left to capture";
    }
}

}  // namespace
}  // namespace rulestest
