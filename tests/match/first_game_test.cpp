// The opening roll: who throws in which order, ties thrown again by the tied seats only, the one-seat match,
// bots' timed throws, humans and the turn timer, surrenders and stray dice, and the hand-over to the engine.

#include "match/first_game_scene.h"

namespace firstgametest {
namespace {

struct RollCase {
    const char* what;
    std::vector<SeatSetup> seats;
    std::vector<int> throwsInOrder;   // the values the dice settle on, one per throw
    std::vector<int> expectedOrder;   // the colours that throw, in order
    int winner;
    int ties;
};

const SeatSetup kBot{true, true, ""};
const SeatSetup kOff{false, true, ""};

class RollTable : public OpeningRoll, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollTable, OrderTiesAndStartingSeat) {
    const RollCase& rc = GetParam();
    begin(rc.seats);
    std::vector<int> order;
    for (int v : rc.throwsInOrder) {
        const int c = botThrows(v);
        ASSERT_GE(c, 0) << rc.what << ": no throw came for value " << v;
        order.push_back(c);
    }
    EXPECT_EQ(order, rc.expectedOrder) << rc.what;
    ASSERT_TRUE(runUntil([&] { return rounds->Fase == MAINGAME; })) << rc.what;
    EXPECT_EQ(totalThrows(), int(rc.throwsInOrder.size())) << rc.what << ": a seat threw once too often";
    EXPECT_EQ(rounds->playerIndex, rc.winner) << rc.what;
    ASSERT_NE(engine->currentPlayer, nullptr);
    EXPECT_EQ(engine->currentPlayer->getIndex(), rc.winner) << rc.what;
    EXPECT_EQ(interf->count("MSGTIE"), rc.ties) << rc.what;
    EXPECT_TRUE(interf->said("MSGSTARTGAME P" + std::to_string(rc.winner + 1))) << rc.what;
    // Seats that sat out a re-throw play the main game.
    for (int c = 0; c < 4; ++c) {
        if (rc.seats.size() > size_t(c) && rc.seats[c].active) {
            EXPECT_EQ(seat(c).playerStatus, INGAME) << rc.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    OpeningRoll, RollTable,
    ::testing::Values(
        RollCase{"two seats, no tie", {kBot, kBot, kOff, kOff}, {5, 3}, {0, 1}, 0, 0},
        RollCase{"tie of seats 1 and 3 thrown again by them alone",
                 {kBot, kBot, kBot, kBot}, {4, 6, 2, 6, 3, 5}, {0, 1, 2, 3, 1, 3}, 3, 1},
        RollCase{"ties narrow: three, then two, then one",
                 {kBot, kBot, kBot, kBot}, {6, 6, 6, 1, 3, 3, 2, 5, 4}, {0, 1, 2, 3, 0, 1, 2, 0, 1}, 0, 2},
        RollCase{"a tie repeated with the same seats", {kBot, kBot, kOff, kOff}, {2, 2, 4, 4, 1, 6},
                 {0, 1, 0, 1, 0, 1}, 1, 2},
        RollCase{"seats 1 and 3 only", {kOff, kBot, kOff, kBot}, {2, 4}, {1, 3}, 3, 0},
        RollCase{"equal highest in slot order does not win by slot", {kBot, kBot, kBot, kOff}, {3, 6, 6, 2, 1},
                 {0, 1, 2, 1, 2}, 1, 1}));

TEST_F(OpeningRoll, TiedSeatsOnlyAreAskedAgainWhileTheOthersSitOut) {
    begin({kBot, kBot, kBot, kBot});
    for (int v : {4, 6, 2, 6}) ASSERT_GE(botThrows(v), 0);
    ASSERT_TRUE(runUntil([&] { return interf->said("MSGTIE"); }));
    EXPECT_EQ(seat(0).playerStatus, SKIPTURN);
    EXPECT_EQ(seat(2).playerStatus, SKIPTURN);
    EXPECT_EQ(seat(1).startDice, 0);
    EXPECT_EQ(seat(3).startDice, 0);
    EXPECT_EQ(rounds->playerIndex, -1);
    // Once everyone has thrown, the on-screen values are cleared for the re-throw.
    EXPECT_GE(interf->screenClears, 2);
    EXPECT_EQ(interf->screenDice.back(), std::make_pair(3, 6));
}

TEST_F(OpeningRoll, OneSeatStartsAfterTheIntroWithoutAThrow) {
    begin({kOff, kOff, {true, true, "Núria"}, kOff});
    EXPECT_EQ(rounds->Fase, FIRSTGAME);
    EXPECT_EQ(interf->messages, std::vector<std::string>{"INTRO"});
    run(SaveData::PAUSE + 0.05);
    EXPECT_EQ(interf->messages.back(), "MSGSTARTGAME Núria");
    EXPECT_EQ(rounds->Fase, FIRSTGAME);
    run(SaveData::PAUSE + 0.05);
    EXPECT_EQ(rounds->Fase, MAINGAME);
    EXPECT_EQ(engine->currentPlayer, &seat(2));
    EXPECT_EQ(totalThrows(), 0);
    EXPECT_TRUE(interf->blinks.empty() || interf->blinks.back() == 2);
}

TEST_F(OpeningRoll, NoSeatInPlayBeginsNoMatch) {
    begin({kOff, kOff, kOff, kOff});
    run(10);
    EXPECT_EQ(rounds->Fase, LOAD);
    EXPECT_TRUE(interf->messages.empty());
    EXPECT_EQ(totalThrows(), 0);
}

TEST_F(OpeningRoll, BotIsAnnouncedAndThrowsAfterThePause) {
    begin({{true, true, "Ana \"%s%n\""}, kBot, kOff, kOff});
    run(SaveData::PAUSE + 0.05);
    ASSERT_EQ(interf->messages.back(), "MSGTURNBOT Ana \"%s%n\"");
    EXPECT_EQ(dice->enabled, std::vector<int>{0});
    EXPECT_EQ(interf->blinks, std::vector<int>{0});
    EXPECT_FALSE(interf->btDice->activeSelf());
    run(SaveData::PAUSE - 0.2);
    EXPECT_EQ(rollers[0]->throws, 0) << "thrown before its pause ended";
    run(0.3);
    EXPECT_EQ(rollers[0]->throws, 1);
    EXPECT_TRUE(interf->timers.empty()) << "bots have no turn timer";
}

TEST_F(OpeningRoll, HumanGetsTheThrowButtonAndTheTimerOnlyWithTheTimeLimit) {
    for (bool limit : {false, true}) {
        SCOPED_TRACE(limit ? "time limit on" : "time limit off");
        begin({{true, false, "Eva"}, kBot, kOff, kOff}, limit);
        run(SaveData::PAUSE + 0.05);
        EXPECT_EQ(interf->messages.back(), "MSGTURN Eva");
        EXPECT_TRUE(interf->btDice->activeSelf());
        EXPECT_EQ(interf->timers, limit ? std::vector<int>{TIMER_DICE} : std::vector<int>{});
        // A human throws for itself: nothing throws its die meanwhile.
        run(20);
        EXPECT_EQ(totalThrows(), 0);
        rounds->SetDiceValue(4, YELLOW);
        EXPECT_FALSE(interf->btDice->activeSelf());
        EXPECT_EQ(seat(0).startDice, 4);
        EXPECT_EQ(interf->screenDice.back(), std::make_pair(0, 4));
        EXPECT_EQ(botThrows(2), 1);
        ASSERT_TRUE(runUntil([&] { return rounds->Fase == MAINGAME; }));
        EXPECT_EQ(engine->currentPlayer, &seat(0));
    }
}

TEST_F(OpeningRoll, SurrenderMovesOnOnceAndDropsTheStaleThrow) {
    begin({kBot, kBot, kBot, kOff});
    run(SaveData::PAUSE + 0.05);
    ASSERT_EQ(interf->messages.back(), "MSGTURNBOT P1");
    run(1.0);
    rounds->deletePlayer(2);
    // The roll moves on at once to the seat after the one on turn.
    EXPECT_EQ(interf->messages.back(), "MSGTURNBOT P2");
    EXPECT_GE(dice->disables, 1);
    // Seat 0's pending throw belonged to the earlier step: only seat 1's die is thrown, once.
    run(SaveData::PAUSE + 0.1);
    EXPECT_EQ(rollers[0]->throws + rollers[2]->throws, 0);
    EXPECT_EQ(rollers[1]->throws, 1);
    rounds->SetDiceValue(2, BLUE);
    // Seat 0 never threw, so it is asked next, after wrapping round.
    EXPECT_EQ(botThrows(5), 0);
    ASSERT_TRUE(runUntil([&] { return rounds->Fase == MAINGAME; }));
    EXPECT_EQ(engine->currentPlayer, &seat(0));
    EXPECT_EQ(seat(2).playerStatus, SURRENDER);
}

TEST_F(OpeningRoll, WhenEveryTiedSeatGivesUpTheSeatsSittingOutThrowAgain) {
    begin({kBot, kBot, kBot, kBot});
    for (int v : {6, 6, 2, 3}) ASSERT_GE(botThrows(v), 0);
    // Seats 0 and 1 tie; seat 0 is asked to throw again.
    ASSERT_TRUE(runUntil([&] { return interf->count("MSGTURNBOT P1") == 2; }));
    rounds->deletePlayer(0);
    EXPECT_EQ(interf->messages.back(), "MSGSTARTGAME P2");
    rounds->deletePlayer(1);
    // Seats 2 and 3 lost the tie; with nobody left who won it they throw again, from the lowest slot.
    EXPECT_EQ(seat(2).playerStatus, INGAME);
    EXPECT_EQ(seat(3).playerStatus, INGAME);
    EXPECT_EQ(botThrows(4), 2);
    EXPECT_EQ(botThrows(5), 3);
    ASSERT_TRUE(runUntil([&] { return rounds->Fase == MAINGAME; }));
    EXPECT_EQ(engine->currentPlayer, &seat(3));
    EXPECT_EQ(interf->count("MSGTIE"), 1);
}

TEST_F(OpeningRoll, SurrenderLeavingOneSeatEndsTheGame) {
    begin({kBot, kBot, kOff, kOff});
    run(SaveData::PAUSE + 0.05);
    rounds->deletePlayer(1);
    EXPECT_EQ(rounds->Fase, ENDGAME);
    run(10);
    EXPECT_EQ(totalThrows(), 0);
}

TEST_F(OpeningRoll, ValueOfADieNotAwaitedIsIgnored) {
    begin({kBot, kBot, kOff, kOff});
    run(SaveData::PAUSE + 0.05);
    rounds->SetDiceValue(6, RED);
    rounds->SetDiceValue(6, BLUE);
    EXPECT_EQ(seat(0).startDice, 0);
    EXPECT_EQ(seat(1).startDice, 0);
    EXPECT_TRUE(interf->screenDice.empty());
    EXPECT_EQ(botThrows(3), 0);
    EXPECT_EQ(seat(0).startDice, 3);
}

}  // namespace
}  // namespace firstgametest
