// The rules core's moves: the legality table on plain positions (with every colour turned one seat on), and
// what apply() makes of each kind of move.

#include <gtest/gtest.h>

#include <set>

#include "rules/moves.h"
#include "rules/position_fixture.h"
#include "support/legality_cases.h"

namespace rulestest {
namespace {

using legalitycases::turned;
using rules::MoveKind;

// Turns the slots legalMoves() returns into token names, so a failing row prints readable sets.
// The table follows the numbering of slotNamed(), four slots a seat in the order Y, B, R, G, and
// the set makes the order of generation irrelevant.
std::set<std::string> legalNames(const rules::Position& p, int count) {
    static const char* const names[16] = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                          "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};
    std::set<std::string> out;
    for (int s : rules::legalMoves(p, count)) out.insert(names[s]);
    return out;
}

// Each case runs four times, with its seat, its tokens and its wanted names moved on by the same
// number of seats. Path indices stay as they are because each colour counts from its own start:
// index 10 is square 14 for yellow and 31 for blue.
TEST(RulesMoves, TheLegalityTableHoldsForEveryColour) {
    for (int seats = 0; seats < 4; ++seats)
        for (const legalitycases::Case& c : legalitycases::positions()) {
            std::vector<std::pair<std::string, int>> at;
            for (const auto& [name, index] : c.at) at.emplace_back(turned(name, seats), index);
            // The position's own count stays 0; the count under test goes to legalMoves() as an
            // argument, so one position serves all the counts of its case.
            const rules::Position p = positionWith((c.seat + seats) % 4, 0, at);
            for (const auto& [count, want] : c.expected) {
                std::set<std::string> turnedWant;
                for (const std::string& n : want) turnedWant.insert(turned(n, seats));
                EXPECT_EQ(legalNames(p, count), turnedWant) << c.name << ", turned " << seats << ", count " << count;
            }
        }
}

TEST(RulesMoves, RefusalsNameTheRuleThatRefuses) {
    struct Case {
        const char* what;
        int turn, count;
        std::vector<std::pair<std::string, int>> at;
        std::string chosen;
        std::string key;  // "" accepted
    };
    // In the barrier row Y1 and Y2 stand together on index 5, so a six played with Y3 is refused.
    // In the exact count row 70 + 3 would be 73, past the goal at 71.
    const std::vector<Case> cases = {
        {"a token at the goal", YELLOW, 3, {{"Y1", 71}, {"Y2", 5}}, "Y1", "MSGGOAL"},
        {"leaving home needs a five", YELLOW, 4, {{"Y1", 5}}, "Y2", "MSG5"},
        {"a six must open the barrier", YELLOW, 6, {{"Y1", 5}, {"Y2", 5}, {"Y3", 20}}, "Y3", "MSGPUENTE"},
        {"a five must bring a token out", YELLOW, 5, {{"Y1", 5}}, "Y1", "MSGOUTFICHA"},
        {"the goal needs the exact count", YELLOW, 3, {{"Y1", 70}}, "Y1", "MSGBLOCKED"},
        {"a token out of play", YELLOW, 3, {{"Y1", 5}}, "B1", "MSGBLOCKED"},
        {"a free walk", YELLOW, 3, {{"Y1", 5}}, "Y1", ""},
    };
    for (const Case& c : cases) {
        rules::Position p = positionWith(c.turn, c.count, c.at);
        // Blue's slots 4 to 7 go out of play after positionWith(), which has put them at home. The
        // row that chooses B1 needs this, and no row places a blue token that would be lost.
        for (int k = 0; k < 4; ++k) p.tokens[4 + k] = {-1, INACTIVE};
        // A null key means the move is accepted; it becomes the empty string the table uses.
        const char* key = rules::refusal(p, slotNamed(c.chosen), c.count);
        EXPECT_EQ(std::string(key ? key : ""), c.key) << c.what;
    }
}

TEST(RulesMoves, ApplyTellsWhatEachMoveDid) {
    struct Case {
        const char* what;
        int turn, count;
        std::vector<std::pair<std::string, int>> at;
        std::string mover;
        MoveKind kind;
        std::string victim;  // "" none; it must end at home
        int moverIndex;      // where the mover ends
        bool bonus;
    };
    // Rows meet on squares, not indices: yellow starts on 4, blue on 21, red on 38, round a track
    // of 68. So red's 3 + 4 = 7 is square 45, as is blue's 24. In the row with the unusable 20, Y1
    // ends on 57, and 57 + 20 = 77 overshoots 71 while the other three are at home.
    const std::vector<Case> cases = {
        {"leaving home onto an empty start", YELLOW, 5, {}, "Y2", MoveKind::Exit, "", 0, false},
        {"leaving home beside a foreign token", RED, 5, {{"B1", 17}}, "R2", MoveKind::Share, "", 0, false},
        {"leaving home beside its own", RED, 5, {{"R1", 0}}, "R2", MoveKind::Barrier, "", 0, false},
        {"a walk onto an empty square", YELLOW, 3, {{"Y1", 5}}, "Y1", MoveKind::Walk, "", 8, false},
        {"red shares safe 45 with blue", RED, 4, {{"R1", 3}, {"B1", 24}}, "R1", MoveKind::Share, "", 7, false},
        {"red captures blue on 44", RED, 3, {{"R1", 3}, {"B1", 23}}, "R1", MoveKind::Capture, "B1", 6, true},
        {"a capture whose 20 no token can use", YELLOW, 3, {{"Y1", 54}, {"B1", 40}}, "Y1", MoveKind::Capture, "B1", 57,
         false},
        {"the goal grants 10", YELLOW, 2, {{"Y1", 69}, {"Y2", 5}}, "Y1", MoveKind::Goal, "", 71, true},
        {"the goal refuses 10 with nothing to move it", YELLOW, 2, {{"Y1", 69}}, "Y1", MoveKind::Goal, "", 71, false},
        {"leaving home takes the foreign one of a mixed pair", YELLOW, 5, {{"Y1", 0}, {"B1", 51}}, "Y2",
         MoveKind::Capture, "B1", 0, true},
    };
    for (const Case& c : cases) {
        const rules::Position p = positionWith(c.turn, c.count, c.at);
        const int mover = slotNamed(c.mover);
        // The move must be legal before apply() is tried; a wrong row stops the test here.
        ASSERT_TRUE(rules::legalMoves(p, c.count).contains(mover)) << c.what;
        const rules::Outcome o = rules::apply(p, mover);
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.next.tokens[mover].ipath, c.moverIndex) << c.what;
        EXPECT_EQ(o.next.stage, rules::Stage::HandOver) << c.what;
        EXPECT_EQ(o.next.lastMoved, mover) << c.what;
        EXPECT_EQ(o.bonus, c.bonus) << c.what;
        // A capture's bonus is left pending in bonus20, a goal's in bonus10. Quiet moves take the
        // second branch and must leave bonus10 unset.
        EXPECT_EQ(c.kind == MoveKind::Capture ? o.next.bonus20 : o.next.bonus10, c.bonus) << c.what;
        if (!c.victim.empty()) {
            EXPECT_EQ(o.victim, slotNamed(c.victim)) << c.what;
            EXPECT_EQ(o.next.tokens[slotNamed(c.victim)], (rules::Token{-1, HOME})) << c.what;
        }
    }
}

TEST(RulesMoves, LeavingHomeOntoAForeignPairTakesTheLaterArrival) {
    // B1 and B2 stand on yellow's start square (blue index 51); B2 arrived there last.
    rules::Position p = positionWith(YELLOW, 5, {{"B1", 51}, {"B2", 51}, {"Y1", 10}});
    // The record is indexed by the seat whose start square it is and holds the slot of the token
    // that came last.
    p.lastOnStart[YELLOW] = std::int8_t(slotNamed("B2"));
    rules::Outcome o = rules::apply(p, slotNamed("Y2"));
    EXPECT_EQ(o.victim, slotNamed("B2"));
    EXPECT_EQ(o.partner, slotNamed("B1"));
    // With no record of who came last, the second of the pair goes.
    p.lastOnStart[YELLOW] = -1;
    EXPECT_EQ(rules::apply(p, slotNamed("Y2")).victim, slotNamed("B2"));
    // Naming B1 reverses the result, which shows that the record decides and not the slot order.
    p.lastOnStart[YELLOW] = std::int8_t(slotNamed("B1"));
    EXPECT_EQ(rules::apply(p, slotNamed("Y2")).victim, slotNamed("B1"));
}

TEST(RulesMoves, ABonusMoveGivesBackTheInterruptedCountAndAWalkOntoAStartIsRemembered) {
    // Y1 plays a 10 that a 6 interrupted, ending on blue's start square 21 (yellow index 17).
    rules::Position p = positionWith(YELLOW, 10, {{"Y1", 7}});
    p.lastDice = 6;
    const rules::Outcome o = rules::apply(p, slotNamed("Y1"));
    // The hand-over reads the count to decide on another throw, so the 6 must replace the 10 once
    // the bonus is played.
    EXPECT_EQ(o.next.count, 6);
    EXPECT_EQ(o.next.lastOnStart[BLUE], slotNamed("Y1"));
}

TEST(RulesMoves, TheFourthTokenAtTheGoalFinishesTheSeatWithoutABonus) {
    rules::Position p = positionWith(BLUE, 1, {{"B1", 71}, {"B2", 71}, {"B3", 71}, {"B4", 70}, {"Y1", 5}});
    // Red already holds first place, so blue must get the second.
    p.seats[RED] = FINISH;
    p.place[RED] = 1;
    const rules::Outcome o = rules::apply(p, slotNamed("B4"));
    EXPECT_TRUE(o.finished);
    // With all four tokens at 71 blue has none left to play a 10.
    EXPECT_FALSE(o.bonus);
    EXPECT_EQ(o.next.seats[BLUE], FINISH);
    EXPECT_EQ(o.next.place[BLUE], 2);
}

}  // namespace
}  // namespace rulestest
