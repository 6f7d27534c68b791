// The rules core's turn: what a throw allows and who plays what after a move.

#include <gtest/gtest.h>

#include "rules/moves.h"
#include "rules/position_fixture.h"
#include "rules/turns.h"

namespace rulestest {
namespace {

using rules::Next;

TEST(RulesTurns, ANewGameBringsOneTokenOutPerSeat) {
    const rules::Position p = rules::newGame({true, false, true, true}, RED);
    EXPECT_EQ(p.turn, RED);
    EXPECT_EQ(p.stage, rules::Stage::Throw);
    EXPECT_EQ(p.square(slotNamed("Y1")), 4);
    EXPECT_EQ(p.square(slotNamed("G1")), 55);
    EXPECT_EQ(p.homeCount(RED), 3);
    EXPECT_EQ(p.tokens[slotNamed("B1")].status, INACTIVE);
    EXPECT_EQ(p.seats[BLUE], PARKED);
}

TEST(RulesTurns, ThrowsGiveTheirCountOrLoseOrFreezeTheTurn) {
    // A six is a seven with no token at home; tokens at the goal do not count as at home.
    rules::Position p = positionWith(YELLOW, 0, {{"Y1", 71}, {"Y2", 71}, {"Y3", 5}, {"Y4", 20}});
    p.stage = rules::Stage::Throw;
    EXPECT_EQ(rules::throwDie(p, 6).next.count, 7);
    EXPECT_EQ(rules::throwDie(p, 6).next.stage, rules::Stage::Choose);
    EXPECT_EQ(rules::countOf(positionWith(YELLOW, 0, {{"Y1", 5}}), 6), 6);

    // The third six sends the last moved token home from the track...
    p.sixes = 2;
    p.lastMoved = std::int8_t(slotNamed("Y3"));
    rules::ThrowOutcome o = rules::throwDie(p, 6);
    EXPECT_EQ(o.result, LOSSTURN);
    EXPECT_EQ(o.penalised, slotNamed("Y3"));
    EXPECT_EQ(o.next.tokens[slotNamed("Y3")], (rules::Token{-1, HOME}));
    EXPECT_EQ(o.next.count, 0);
    EXPECT_EQ(o.next.stage, rules::Stage::HandOver);
    // ...but not from its lane.
    p.tokens[slotNamed("Y3")].ipath = 66;
    o = rules::throwDie(p, 6);
    EXPECT_EQ(o.result, LOSSTURN);
    EXPECT_EQ(o.penalised, -1);

    // A five with red's own barrier on its start square and a blue barrier on 40 in the way: nothing moves.
    rules::Position f = positionWith(RED, 0, {{"R1", 0}, {"R2", 0}, {"B1", 19}, {"B2", 19}});
    f.stage = rules::Stage::Throw;
    EXPECT_EQ(rules::throwDie(f, 5).result, FREEZE);
    // The goal needs the exact count.
    rules::Position g = positionWith(YELLOW, 0, {{"Y1", 68}, {"Y2", 71}});
    g.stage = rules::Stage::Throw;
    EXPECT_EQ(rules::throwDie(g, 4).result, FREEZE);
}

TEST(RulesTurns, ACapturedSixPlaysItsTwentyThenThrowsAgain) {
    rules::Position p = positionWith(RED, 6, {{"R1", 0}, {"B1", 23}});  // blue on 44, six squares after red's 38
    p.sixes = 1;
    const rules::Outcome o = rules::apply(p, slotNamed("R1"));
    ASSERT_EQ(o.kind, rules::MoveKind::Capture);
    rules::HandOver h = rules::handOver(o.next);
    EXPECT_EQ(h.what, Next::Bonus);
    EXPECT_EQ(h.next.count, 20);
    EXPECT_EQ(h.next.lastDice, 6);
    EXPECT_EQ(h.next.stage, rules::Stage::Choose);
    h = rules::handOver(rules::apply(h.next, slotNamed("R1")).next);
    EXPECT_EQ(h.what, Next::Again);
    EXPECT_EQ(h.next.turn, RED);
    EXPECT_EQ(h.next.stage, rules::Stage::Throw);
}

TEST(RulesTurns, TheTurnPassesInColourOrderOverSeatsThatLeftAndTheGameEndsWithOneLeft) {
    rules::Position p = positionWith(YELLOW, 3, {{"Y1", 5}});
    p.stage = rules::Stage::HandOver;
    p.sixes = 1;
    p.lastMoved = 0;
    p.seats[BLUE] = SURRENDER;
    p.seats[RED] = FINISH;
    rules::HandOver h = rules::handOver(p);
    EXPECT_EQ(h.what, Next::Turn);
    EXPECT_EQ(h.next.turn, GREEN);
    EXPECT_EQ(h.next.sixes, 0);
    EXPECT_EQ(h.next.lastMoved, -1);
    // A seat that finished with a six neither throws again nor keeps its bonus.
    p.seats[YELLOW] = FINISH;
    p.count = 6;
    p.bonus10 = true;
    h = rules::handOver(p);
    EXPECT_EQ(h.what, Next::End);
    EXPECT_EQ(h.next.stage, rules::Stage::Over);
}

}  // namespace
}  // namespace rulestest
