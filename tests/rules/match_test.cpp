// The match driver: the opening roll with its ties and surrenders, events that do not fit, and seeded matches
// with surrenders and time-outs thrown in, whose every step must be a position play can reach.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bots/strategy.h"
#include "rules/match.h"

namespace {

using namespace CompleteProject;
using rules::Action;
using rules::Happened;
using rules::Roll;
using rules::Stage;

// Plays actions from p, failing at the first that is ignored; returns the last step.
rules::Step play(rules::Position& p, const std::vector<Action>& actions) {
    rules::Step s;
    for (const Action& a : actions) {
        s = rules::step(p, a);
        EXPECT_NE(s.what, Happened::Ignored) << "action " << int(a.kind) << " " << int(a.value);
        p = s.next;
    }
    return s;
}

Action thrown(int v) { return {Action::Throw, std::int8_t(v)}; }
Action next() { return {Action::HandOver, 0}; }
Action gaveUp(int seat) { return {Action::Surrender, std::int8_t(seat)}; }

TEST(MatchDriver, TheOpeningRollRethrowsTiesAndStartsTheHighest) {
    struct Case {
        const char* what;
        std::array<bool, 4> inPlay;
        std::vector<Action> actions;
        Roll last;
        int seat;
        std::array<std::uint8_t, 4> seats;
    };
    const Case cases[] = {
        {"4 6 2 6 ties blue and green; yellow and red sit out", {true, true, true, true},
         {next(), thrown(4), next(), thrown(6), next(), thrown(2), next(), thrown(6), next()}, Roll::Tie, -1,
         {SKIPTURN, INGAME, SKIPTURN, INGAME}},
        {"the tie is thrown again, blue first; 3 and 5: green starts, everybody plays",
         {true, true, true, true},
         {next(), thrown(4), next(), thrown(6), next(), thrown(2), next(), thrown(6), next(), next(), thrown(3),
          next(), thrown(5), next()},
         Roll::Start, GREEN, {INGAME, INGAME, INGAME, INGAME}},
        {"5 and 3: yellow starts", {true, true, false, false}, {next(), thrown(5), next(), thrown(3), next()},
         Roll::Start, YELLOW, {INGAME, INGAME, PARKED, PARKED}},
        {"a lone seat starts without a throw", {false, false, true, false}, {next()}, Roll::Start, RED,
         {PARKED, PARKED, INGAME, PARKED}},
        {"seats 1 and 3 in play: blue is asked first", {false, true, false, true}, {next()}, Roll::Ask, BLUE,
         {PARKED, INGAME, PARKED, INGAME}},
        {"a surrender moves the roll on to the seat after the one asked", {true, true, true, false},
         {next(), thrown(2), next(), gaveUp(RED)}, Roll::Ask, YELLOW, {INGAME, INGAME, SURRENDER, PARKED}},
        {"one of two tied seats gives up: the other starts", {true, true, true, false},
         {next(), thrown(6), next(), thrown(6), next(), thrown(1), next(), next(), gaveUp(YELLOW)}, Roll::Start,
         BLUE, {SURRENDER, INGAME, INGAME, PARKED}},
    };
    for (const Case& c : cases) {
        rules::Position p = rules::startMatch(c.inPlay);
        const rules::Step s = play(p, c.actions);
        EXPECT_EQ(s.roll.what, c.last) << c.what;
        EXPECT_EQ(s.roll.seat, c.seat) << c.what;
        EXPECT_EQ(p.seats, c.seats) << c.what;
        EXPECT_EQ(p.opening, c.last != Roll::Start) << c.what;
        if (c.last == Roll::Start) {
            // The main game as it begins: seats that gave up keep their tokens out of play like those never in it.
            rules::Position want = rules::newGame({c.seats[0] == INGAME, c.seats[1] == INGAME,
                                                   c.seats[2] == INGAME, c.seats[3] == INGAME}, c.seat);
            want.seats = c.seats;
            EXPECT_EQ(p, want) << c.what;
            EXPECT_STREQ(s.message, "MSGSTARTGAME") << c.what;
        }
    }
}

TEST(MatchDriver, ASurrenderEndsPassesTheTurnOrLeavesItAlone) {
    // Two seats in the opening roll: one gives up, the match is over at once.
    rules::Position p = rules::startMatch({true, false, true, false});
    play(p, {next(), gaveUp(RED)});
    EXPECT_EQ(p.stage, Stage::Over);
    EXPECT_EQ(p.phase(), ENDGAME);

    // Three seats in the main game: the seat on turn gives up after its six; the hand-over passes the turn on.
    p = rules::newGame({true, true, true, false}, BLUE);
    play(p, {thrown(6)});
    rules::Step s = rules::stepSurrender(p, BLUE);
    EXPECT_EQ(s.next.stage, Stage::HandOver);
    EXPECT_EQ(s.next.tokens[4].status, INACTIVE);
    s = rules::stepHandOver(s.next);
    EXPECT_EQ(s.handed.what, rules::Next::Turn);
    EXPECT_EQ(s.next.turn, RED);
    // A seat not on turn gives up: the choice stays with the seat on turn.
    p = rules::newGame({true, true, true, false}, BLUE);
    play(p, {thrown(3)});
    s = rules::stepSurrender(p, YELLOW);
    EXPECT_EQ(s.next.stage, Stage::Choose);
    EXPECT_EQ(s.next.turn, BLUE);
    // Giving up twice, or for a seat that never played, is ignored.
    EXPECT_EQ(rules::stepSurrender(s.next, YELLOW).what, Happened::Ignored);
    EXPECT_EQ(rules::stepSurrender(s.next, GREEN).what, Happened::Ignored);
}

TEST(MatchDriver, EventsThatDoNotFitChangeNothing) {
    const rules::Position start = rules::newGame({true, true, true, true}, YELLOW);
    rules::Position choosing = start;
    play(choosing, {thrown(3)});
    const struct {
        const char* what;
        const rules::Position& p;
        Action a;
    } cases[] = {
        {"a throw of 0", start, thrown(0)},
        {"a throw of 7", start, thrown(7)},
        {"a choice while a throw is awaited", start, {Action::Choose, 0}},
        {"a hand-over while a throw is awaited", start, next()},
        {"a throw while a choice is awaited", choosing, thrown(4)},
        {"a token of another colour", choosing, {Action::Choose, 4}},
        {"a slot that is no token", choosing, {Action::Choose, 16}},
        {"a seat that is no seat", choosing, gaveUp(4)},
    };
    for (const auto& c : cases) {
        const rules::Step s = rules::step(c.p, c.a);
        EXPECT_EQ(s.what, Happened::Ignored) << c.what;
        EXPECT_EQ(s.next, c.p) << c.what;
    }
    // A refusal says why and leaves the seat to choose again.
    const rules::Step r = rules::stepChoice(choosing, 1);
    EXPECT_EQ(r.what, Happened::Refused);
    EXPECT_STREQ(r.message, "MSG5");
    EXPECT_EQ(r.next, choosing);
    // Time-outs: the throw is the game's to make, the choice is the stand-in's.
    EXPECT_EQ(rules::stepTimeOut(start).what, Happened::MustThrow);
    EXPECT_EQ(rules::stepTimeOut(choosing).what, Happened::Moved);
    EXPECT_EQ(rules::stepTimeOut(choosing).moved.mover, 0);
}

TEST(MatchDriver, APositionSaysWhatTheSeatOnTurnMustDo) {
    rules::Position p = rules::startMatch({true, true, false, false});
    EXPECT_EQ(rules::awaitedMessage(p), nullptr);  // the roll is about to begin
    play(p, {next()});
    EXPECT_STREQ(rules::awaitedMessage(p), "MSGTURN");
    p = rules::newGame({true, true, false, false}, YELLOW);
    EXPECT_STREQ(rules::awaitedMessage(p), "MSGTURN");
    play(p, {thrown(6)});
    EXPECT_STREQ(rules::awaitedMessage(p), "MOVE");
    play(p, {{Action::Choose, 0}});
    EXPECT_EQ(rules::awaitedMessage(p), nullptr);  // the hand-over is the game's to make
    play(p, {next()});
    EXPECT_STREQ(rules::awaitedMessage(p), "MSGAGAIN");
    p.stage = Stage::Choose, p.count = 20;
    EXPECT_STREQ(rules::awaitedMessage(p), "MSG20");
    p.count = 10;
    EXPECT_STREQ(rules::awaitedMessage(p), "MSG10");
}

// Seeded matches of every level with surrenders and time-outs thrown in at random: every step is a reachable
// position, and every match ends.
TEST(MatchDriver, EveryStepOfSeededMatchesIsValid) {
    const bots::BotLevel levels[] = {bots::BotLevel::Normal, bots::BotLevel::Easy, bots::BotLevel::Hard,
                                     bots::BotLevel::Normal};
    int steps = 0, surrenders = 0, timeOuts = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        std::mt19937_64 rng(seed);
        std::uniform_int_distribution<int> die(1, 6), percent(0, 999);
        std::array<bool, 4> inPlay{};
        for (int c = 0; c < 4; ++c) inPlay[c] = seed % 5 == 0 || (seed + c) % 4 != 0 || c == 0;
        rules::Position p = rules::startMatch(inPlay);
        for (int i = 0; i < 100000 && p.stage != Stage::Over; ++i) {
            Action a{Action::HandOver, 0};
            if (seed % 3 == 0 && percent(rng) < 3) {
                a = gaveUp(die(rng) % 4);
            } else if (p.stage == Stage::Choose && percent(rng) < 100) {
                a = {Action::TimeOut, 0};
            } else if (p.stage == Stage::Throw) {
                a = thrown(die(rng));
            } else if (p.stage == Stage::Choose) {
                a = {Action::Choose, std::int8_t(bots::chooseMove(levels[p.turn], p, p.count))};
            }
            const rules::Step s = rules::step(p, a);
            ASSERT_EQ(s.next.invalidReason(), "") << "seed " << seed << " step " << i;
            ASSERT_NE(s.what, Happened::Refused) << "seed " << seed << " step " << i;
            surrenders += s.what == Happened::Surrendered;
            timeOuts += a.kind == Action::TimeOut;
            p = s.next;
            ++steps;
        }
        EXPECT_EQ(p.stage, Stage::Over) << "seed " << seed;
    }
    EXPECT_GT(surrenders, 10);
    EXPECT_GT(timeOuts, 100);
    EXPECT_GT(steps, 10000);
}

}  // namespace
