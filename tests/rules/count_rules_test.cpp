// The count rules and the hand-over as tables: what a thrown value gives the seat on turn (the count, the sixes,
// the third six, a frozen throw), and who plays what next from the count, the sixes, a pending bonus and the
// seats' statuses. Any boundary moved in the core (a throw again after a six, the third six, the six played as
// seven, the bonus before the throw, the seats passed over) fails a row here.

#include <gtest/gtest.h>

#include "rules/position_fixture.h"
#include "rules/turns.h"

namespace rulestest {
namespace {

using rules::Next;
using rules::Stage;

TEST(CountRules, AThrownValueGivesItsCountOrLosesOrFreezesTheTurn) {
    struct Row {
        const char* what;
        std::vector<std::pair<std::string, int>> yellow;  // yellow's tokens off home; the others stay home
        int die, sixesBefore;
        const char* lastMoved;  // the token that made yellow's last move this turn, or nullptr
        int count, sixes;
        ResultLaunch result;
        const char* penalised;
    };
    const Row rows[] = {
        {"a three with tokens at home", {{"Y1", 10}}, 3, 0, nullptr, 3, 0, CANMOVE, nullptr},
        {"a six with a token at home stays six", {{"Y1", 10}}, 6, 0, nullptr, 6, 1, CANMOVE, nullptr},
        {"a six with none at home is seven", {{"Y1", 10}, {"Y2", 20}, {"Y3", 30}, {"Y4", 40}}, 6, 0, nullptr, 7, 1,
         CANMOVE, nullptr},
        {"tokens at the goal are not at home", {{"Y1", 71}, {"Y2", 71}, {"Y3", 30}, {"Y4", 40}}, 6, 0, nullptr, 7, 1,
         CANMOVE, nullptr},
        {"a five brings a token out", {{"Y1", 10}}, 5, 0, nullptr, 5, 0, CANMOVE, nullptr},
        {"a second six counts two", {{"Y1", 10}}, 6, 1, "Y1", 6, 2, CANMOVE, nullptr},
        {"a four after two sixes keeps them", {{"Y1", 10}}, 4, 2, "Y1", 4, 2, CANMOVE, nullptr},
        {"the third six sends the last moved home", {{"Y1", 10}, {"Y2", 20}}, 6, 2, "Y2", 0, 3, LOSSTURN, "Y2"},
        {"the third six spares a token in its lane", {{"Y1", 10}, {"Y2", 66}}, 6, 2, "Y2", 0, 3, LOSSTURN, nullptr},
        {"the third six with no move yet is a count", {{"Y1", 10}}, 6, 2, nullptr, 6, 3, CANMOVE, nullptr},
        {"the goal needs the exact count", {{"Y1", 68}}, 4, 0, nullptr, 4, 0, FREEZE, nullptr},
        {"a six from a lone token three short of the goal", {{"Y1", 68}}, 6, 0, nullptr, 6, 1, FREEZE, nullptr},
    };
    for (const Row& r : rows) {
        rules::Position p = positionWith(YELLOW, 0, r.yellow);
        p.stage = Stage::Throw;
        p.sixes = std::int8_t(r.sixesBefore);
        p.lastMoved = std::int8_t(r.lastMoved ? slotNamed(r.lastMoved) : -1);
        const rules::ThrowOutcome o = rules::throwDie(p, r.die);
        EXPECT_EQ(o.next.count, r.count) << r.what;
        EXPECT_EQ(o.next.sixes, r.sixes) << r.what;
        EXPECT_EQ(o.result, r.result) << r.what;
        EXPECT_EQ(o.next.stage, r.result == CANMOVE ? Stage::Choose : Stage::HandOver) << r.what;
        EXPECT_EQ(o.penalised, r.penalised ? slotNamed(r.penalised) : -1) << r.what;
        if (r.penalised) {
            EXPECT_EQ(o.next.tokens[slotNamed(r.penalised)], (rules::Token{-1, HOME})) << r.what;
        }
    }
}

TEST(CountRules, TheHandOverGivesABonusAThrowAgainOrTheNextSeat) {
    struct Row {
        const char* what;
        int turn, count, sixes, bonus;            // bonus: 0, 20 or 10 pending
        std::array<std::uint8_t, 4> seats;
        Next next;
        int nextTurn, nextCount, nextSixes, nextLastDice;
    };
    constexpr std::uint8_t I = INGAME, F = FINISH, S = SURRENDER, P = PARKED;
    const Row rows[] = {
        {"a plain count passes the turn", YELLOW, 3, 0, 0, {I, I, I, I}, Next::Turn, BLUE, 3, 0, 0},
        {"the change of seat clears the sixes", YELLOW, 4, 2, 0, {I, I, I, I}, Next::Turn, BLUE, 4, 0, 0},
        {"a six throws again", YELLOW, 6, 1, 0, {I, I, I, I}, Next::Again, YELLOW, 6, 1, 0},
        {"a seven throws again", YELLOW, 7, 2, 0, {I, I, I, I}, Next::Again, YELLOW, 7, 2, 0},
        {"a six after the third six passes", YELLOW, 6, 3, 0, {I, I, I, I}, Next::Turn, BLUE, 6, 0, 0},
        {"the third six's lost turn passes", YELLOW, 0, 3, 0, {I, I, I, I}, Next::Turn, BLUE, 0, 0, 0},
        {"a capture's 20 comes before anything", YELLOW, 3, 0, 20, {I, I, I, I}, Next::Bonus, YELLOW, 20, 0, 3},
        {"the goal's 10 comes before the throw again", YELLOW, 6, 1, 10, {I, I, I, I}, Next::Bonus, YELLOW, 10, 1, 6},
        {"a seat that gave up loses its 20", YELLOW, 3, 0, 20, {S, I, I, I}, Next::Turn, BLUE, 0, 0, 0},
        {"a seat that finished with a six does not throw again", YELLOW, 6, 1, 0, {F, I, I, I}, Next::Turn, BLUE, 0,
         0, 0},
        {"the turn passes over seats that left or never played", YELLOW, 2, 0, 0, {I, S, F, I}, Next::Turn, GREEN, 2,
         0, 0},
        {"from green the turn goes round to yellow", GREEN, 2, 0, 0, {I, P, P, I}, Next::Turn, YELLOW, 2, 0, 0},
        {"the last but one seat finishing ends the match", YELLOW, 3, 0, 0, {F, I, P, F}, Next::End, YELLOW, 3, 0, 0},
        {"a six does not keep a match with one seat going", BLUE, 6, 1, 0, {S, F, I, P}, Next::End, BLUE, 0, 1, 0},
    };
    for (const Row& r : rows) {
        rules::Position p = positionWith(r.turn, r.count, {});
        p.seats = r.seats;
        p.stage = Stage::HandOver;
        p.sixes = std::int8_t(r.sixes);
        p.bonus20 = r.bonus == 20;
        p.bonus10 = r.bonus == 10;
        p.lastMoved = std::int8_t(4 * r.turn);
        const rules::HandOver h = rules::handOver(p);
        EXPECT_EQ(h.what, r.next) << r.what;
        EXPECT_EQ(h.next.turn, r.nextTurn) << r.what;
        EXPECT_EQ(h.next.count, r.nextCount) << r.what;
        EXPECT_EQ(h.next.sixes, r.nextSixes) << r.what;
        EXPECT_EQ(h.next.lastDice, r.nextLastDice) << r.what;
        const Stage stage = r.next == Next::Bonus ? Stage::Choose : r.next == Next::End ? Stage::Over : Stage::Throw;
        EXPECT_EQ(h.next.stage, stage) << r.what;
        EXPECT_FALSE(h.next.bonus20 || h.next.bonus10) << r.what;
        // The last moved token belongs to the seat's turn: a new seat starts without one.
        EXPECT_EQ(h.next.lastMoved, r.next == Next::Turn ? -1 : 4 * r.turn) << r.what;
    }
}

}  // namespace
}  // namespace rulestest
