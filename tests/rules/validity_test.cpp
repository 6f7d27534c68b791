// What a reachable position holds: positions play cannot reach are refused with a reason naming the fault, one
// row a fault; the positions of whole matches are accepted at every step (tests/rules/match_test.cpp).

#include <gtest/gtest.h>

#include <functional>

#include "rules/match.h"
#include "rules/position_fixture.h"

namespace rulestest {
namespace {

using rules::Position;
using rules::Stage;

// Colour c owns the four slots from 4*c, so blue fills tokens 4 to 7; 71 is the path index a token
// in the goal carries. Only tokens change here: a caller that wants a properly finished seat must
// also set its FINISH state and its place, and the row for green leaves both out to get its fault.
void setGoal(Position& p, int colour) {
    for (int k = 0; k < 4; ++k) p.tokens[4 * colour + k] = {71, GOAL};
}

// Each row spoils a fresh, valid four-seat game and looks for its own phrase in the reason. A
// spoiler therefore also sets whatever fields keep a different fault from being reported first.
TEST(PositionValidity, UnreachablePositionsAreRefusedWithTheirFault) {
    struct Row {
        const char* what;
        std::function<void(Position&)> spoil;
        const char* reason;  // a part of the reason given
    };
    // The rows lean on the starting position: yellow is on turn and Y1 already stands at path
    // index 0. So adding Y2 at 0 and B1 at 51 puts three tokens on square 4, and moving Y1 to 68
    // leaves a count of 4 unplayable, as 68 + 4 = 72 passes the goal at 71.
    const Row rows[] = {
        {"a pending 20 while a throw is awaited", [](Position& p) { p.bonus20 = true; }, "pending 20 while a throw"},
        {"a pending 10 during a choice", [](Position& p) { p.bonus10 = true, p.stage = Stage::Choose, p.count = 3; },
         "pending 10 while a choice"},
        {"two colours on a plain square", [](Position& p) { p.tokens[0] = {10, PATH}, p.tokens[4] = {61, PATH}; },
         "Y1 and B1 share the plain square 14"},
        {"three tokens on a safe square",
         [](Position& p) { p.tokens[1] = {0, PATH}, p.tokens[4] = {51, PATH}; }, "square 4 holds 3 tokens"},
        {"a count of 7 with a token at home",
         [](Position& p) { p.stage = Stage::Choose, p.count = 7, p.sixes = 1; }, "7 with a token at home"},
        {"a six the turn has not counted", [](Position& p) { p.stage = Stage::Choose, p.count = 6; },
         "counts no six"},
        {"a throw again after a three", [](Position& p) { p.sixes = 1, p.count = 3; }, "throw again with the count 3"},
        {"a throw after the third six", [](Position& p) { p.sixes = 3, p.count = 6; }, "after the third six"},
        {"a place held twice",
         [](Position& p) {
             // Both seats get a full goal so that finishing is legitimate for each and the shared
             // place is the only fault left.
             setGoal(p, BLUE), setGoal(p, RED);
             p.seats[BLUE] = p.seats[RED] = FINISH, p.place[BLUE] = p.place[RED] = 1;
         },
         "place 1 is held twice"},
        {"a second place without a first",
         [](Position& p) { setGoal(p, BLUE), p.seats[BLUE] = FINISH, p.place[BLUE] = 2; }, "place 1 is missing"},
        {"a place beyond the third",
         [](Position& p) { setGoal(p, RED), p.seats[RED] = FINISH, p.place[RED] = 4; }, "holds place 4"},
        {"a place for a seat still playing", [](Position& p) { p.place[RED] = 1; }, "has a place but has not"},
        {"a seat sitting out in the main game", [](Position& p) { p.seats[GREEN] = SKIPTURN; }, "SKIPTURN"},
        {"a playing seat with four tokens in the goal", [](Position& p) { setGoal(p, GREEN); },
         "still plays with four tokens in the goal"},
        {"a finished seat with a token on the board", [](Position& p) { p.seats[BLUE] = FINISH, p.place[BLUE] = 1; },
         "finished with 0 tokens in the goal"},
        {"the count a bonus interrupted out of range", [](Position& p) { p.lastDice = 9; }, "interrupted is 9"},
        {"a path index past the goal", [](Position& p) { p.tokens[2] = {80, PATH}; }, "Y3 stands at path index 80"},
        {"a token status that does not exist", [](Position& p) { p.tokens[3].status = 7; }, "Y4 has no such status"},
        {"a token at home with a path index", [](Position& p) { p.tokens[3].ipath = 5; }, "off the board"},
        {"a token in play for a seat that gave up", [](Position& p) { p.seats[RED] = SURRENDER; }, "R1 is in play"},
        {"a seat on turn that does not play",
         [](Position& p) {
             // Yellow is the seat on turn in the starting position, so giving up leaves the turn
             // with a seat that does not play.
             p.seats[YELLOW] = SURRENDER;
             // The tokens must leave play too, or the fault for a token in play of a seat that
             // gave up would apply as well.
             for (int k = 0; k < 4; ++k) p.tokens[k] = {-1, INACTIVE};
         },
         "seat yellow is on turn but does not play"},
        {"a choice with no token able to move",
         [](Position& p) { p.stage = Stage::Choose, p.count = 4, p.tokens[0] = {68, PATH}; }, "no token can move it"},
        {"the last moved token of another seat", [](Position& p) { p.lastMoved = 5; }, "not the seat on turn's"},
        {"a token out during the opening roll", [](Position& p) { p.opening = true; }, "left home during the opening"},
        {"an opening throw kept in the main game", [](Position& p) { p.rolled[BLUE] = 4; }, "keeps an opening throw"},
        {"no seat on turn in the main game", [](Position& p) { p.turn = -1; }, "no seat on turn"},
    };
    for (const Row& r : rows) {
        // Built anew for each row, so no spoiled field carries over into the next.
        Position p = rules::newGame({true, true, true, true}, YELLOW);
        // The unspoiled game must give an empty reason, otherwise a fault found below could not be
        // put down to the row. A failure here ends the whole test, not just this row.
        ASSERT_EQ(p.invalidReason(), "");
        r.spoil(p);
        const std::string why = p.invalidReason();
        // A part of the text is enough, so the wording around it may change. An empty reason fails
        // too, since no row's phrase is found in it.
        EXPECT_NE(why.find(r.reason), std::string::npos) << r.what << ": \"" << why << "\"";
        // The yes-or-no answer has to agree with the reason.
        EXPECT_FALSE(p.isValid()) << r.what;
    }
}

// An empty reason means valid. The starts differ in how many seats take part, so empty seats must
// not count as faults.
TEST(PositionValidity, TheStartsOfAMatchAreValid) {
    EXPECT_EQ(rules::startMatch({true, false, true, true}).invalidReason(), "");
    // The flags go by colour index, and the seat given the turn is one that takes part: blue is
    // index 1 here, red index 2 below.
    EXPECT_EQ(rules::newGame({false, true, false, true}, BLUE).invalidReason(), "");
    // A single seat playing alone is accepted as well.
    EXPECT_EQ(rules::newGame({false, false, true, false}, RED).invalidReason(), "");
}

}  // namespace
}  // namespace rulestest
