/*
 * Checks what a token records at the moment of a call, and where it ends up: its status, path
 * index, waypoints, collider and links to the host, sound and interface. A token is created
 * INACTIVE, Init brings it HOME with index -1, and getOutToken, moveToken or setupToken put it on
 * its PATH. moveToken changes the index and status at once, while the position follows in later
 * frames. A captured token does the reverse and keeps its index until it has landed. disableToken
 * takes a token out of play, even in flight.
 */
#include <gtest/gtest.h>

#include "board/game_token.h"
#include "platform/input.h"
#include "token_scene.h"

namespace boardtest {
namespace {

using TokenPlacement = TokenScene;

TEST_F(TokenPlacement, CreationTakesTheColoursTablesAndLeavesTheTokenHiddenOutOfPlay) {
    load({{"Y1", YELLOW, 0}, {"G3", GREEN, 2}, {"X1", static_cast<Colors>(6), 0}});
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        GameToken* t = tokens[i];
        EXPECT_EQ(t->anim, blinks[i]);
        EXPECT_EQ(t->status, INACTIVE);
        EXPECT_EQ(t->ipath, -1);
        EXPECT_FALSE(t->getActiveInGame());
        expectNear(t->getCoords(), t->hiddenpos);
        EXPECT_EQ(t->engine, host);
        EXPECT_EQ(t->sound, sound);
        EXPECT_EQ(t->interf, interf);
    }
    // Comparing addresses shows that the token looks into Board's own table and holds no copy.
    EXPECT_EQ(tokens[0]->path.data(), Board::yellowPath.data());
    EXPECT_EQ(tokens[1]->path.data(), Board::greenPath.data());
    EXPECT_EQ(tokens[1]->startPositions.data(), Board::startG.data());
    EXPECT_EQ(tokens[1]->Goals.data(), Board::goalG.data());
    // An unknown colour takes no tables, and Init leaves it out of play.
    EXPECT_TRUE(tokens[2]->path.empty());
    tokens[2]->Init();
    EXPECT_EQ(tokens[2]->status, INACTIVE);
}

TEST_F(TokenPlacement, MissingCollaboratorsAreSimplyNone) {
    load({{"R1", RED, 0}}, false);
    GameToken& t = *tokens[0];
    EXPECT_EQ(t.engine, nullptr);
    EXPECT_EQ(t.sound, nullptr);
    EXPECT_EQ(t.interf, nullptr);
    t.Init();
    EXPECT_EQ(t.moveToken(6, 0), -1);   // walks off home without an engine or a sound
    run(2.0);
    // The count of 6 is not walked from home: the token ends on red's start square 38 and no
    // further.
    EXPECT_EQ(t.square(), Board::startSquare(RED));
    t.SelectToken();                    // no engine to ask: nothing happens
    t.onPointerDown();
    EXPECT_FALSE(t.isBlinking);
}

TEST_F(TokenPlacement, InitPutsTheTokenOnItsOwnNestSpot) {
    load({{"R4", RED, 3}, {"Y2", YELLOW, 1}});
    tokens[0]->Init();
    EXPECT_EQ(tokens[0]->status, HOME);
    EXPECT_EQ(tokens[0]->ipath, -1);
    // Index 3 is the last of red's four nest spots; the numbers are written out, so a token given
    // another colour's table fails.
    expectNear(tokens[0]->getCoords(), {2.29f, 2.51f, 0.52f});
    tokens[1]->Init();
    expectNear(tokens[1]->getCoords(), {-2.293f, -3.93f, 0.52f});
    tokens[1]->disableToken();
    EXPECT_EQ(tokens[1]->status, INACTIVE);
    expectNear(tokens[1]->getCoords(), {0, 0, 0});
}

TEST_F(TokenPlacement, NextPathIndexFromHomeTrackAndLane) {
    load({{"B1", BLUE, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    for (int dice : {1, 5, 6, 7, 10, 20}) EXPECT_EQ(t.calculateNextPos(dice), 0) << dice;
    struct Case {
        int ipath, dice, expected;
    };
    // Index 71 is the goal and must be hit exactly: 66 + 5 = 71 is allowed, 66 + 6 = 72 is not.
    // Here -1 means that there is no such move, not that the token is at home.
    const Case cases[] = {{0, 5, 5}, {10, 20, 30}, {66, 5, 71}, {66, 6, -1}, {71, 1, -1}, {64, 7, 71}, {60, 10, 70}};
    for (const auto& c : cases) {
        t.setupToken(c.ipath);
        EXPECT_EQ(t.calculateNextPos(c.dice), c.expected) << c.ipath << "+" << c.dice;
    }
    t.setupToken(60);
    expectNear(t.getTargetCoords(10), Board::positionArray[Board::bluePath[70]]);
}

TEST_F(TokenPlacement, SetupTokenPlacesAtOnce) {
    load({{"G1", GREEN, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(13);
    EXPECT_EQ(t.status, PATH);
    EXPECT_EQ(t.square(), 0);   // green wraps from 67 to 0 at path index 13
    expectNear(t.getCoords(), Board::positionArray[0]);
    t.setupToken(-1);
    EXPECT_EQ(t.status, HOME);
    expectNear(t.getCoords(), Board::positionArray[0]);   // home again, but the position is left alone
}

TEST_F(TokenPlacement, MoveTokenWalksTheCountAndAnswersTheFormerIndex) {
    load({{"Y1", YELLOW, 0}});
    GameToken& t = *tokens[0];
    t.Init();
    t.setupToken(10);
    EXPECT_EQ(t.moveToken(4, 0), 10);
    EXPECT_EQ(t.ipath, 14);
    EXPECT_TRUE(t.isMoving);
    // Five waypoints for four squares, since the first is the square the token stands on;
    // finalWaypoint is the index of the last, 4.
    ASSERT_EQ(t.tempPos.size(), 5u);
    expectNear(t.tempPos.front(), Board::positionArray[Board::yellowPath[10]]);
    expectNear(t.tempPos.back(), Board::positionArray[Board::yellowPath[14]]);
    EXPECT_EQ(t.finalWaypoint, 4);

    // From home every waypoint is the start square.
    t.setupToken(-1);
    EXPECT_EQ(t.moveToken(5, 0), -1);
    EXPECT_EQ(t.ipath, 0);
    for (const Vec3& p : t.tempPos) expectNear(p, Board::positionArray[4]);

    // A count past the goal square is refused and changes nothing.
    t.setupToken(68);
    // 68 + 5 = 73 is past 71. The answer is the former index, just as for a move that is made, so
    // a caller cannot tell a refusal from it and has to look at ipath.
    EXPECT_EQ(t.moveToken(5, 0), 68);
    EXPECT_EQ(t.ipath, 68);
}

TEST_F(TokenPlacement, ReachingTheGoalEndsOnTheNextGoalSpotAndStopsTouches) {
    load({{"R2", RED, 1}});
    GameToken& t = *tokens[0];
    auto& collider = t.gameObject().addComponent<platform::Collider>();
    t.Init();
    // A count of 2 makes the token take goal spot index 2 instead of the centre of square 91.
    host->goalsOfEachColour = 2;
    t.setupToken(66);
    EXPECT_EQ(t.moveToken(5, 0), 66);
    EXPECT_EQ(t.status, GOAL);
    EXPECT_EQ(t.square(), 91);
    expectNear(t.tempPos.back(), Board::goalR[2]);
    EXPECT_FALSE(collider.enabled());
    run(1.5);
    EXPECT_FALSE(t.isMoving);
    expectNear(t.getCoords(), Board::goalR[2]);
}

TEST_F(TokenPlacement, OnlyATokenInPlayCatchesTouches) {
    load({{"B3", BLUE, 2}});
    GameToken& t = *tokens[0];
    auto& collider = t.gameObject().addComponent<platform::Collider>();
    t.disableToken();   // hidden inside the board: a tap on the goal area must not find it
    EXPECT_FALSE(collider.enabled());
    t.Init();
    EXPECT_TRUE(collider.enabled());
    t.disableToken();
    // setupToken without a new Init also has to turn the collider on again.
    t.setupToken(10);
    EXPECT_TRUE(collider.enabled());
}

TEST_F(TokenPlacement, ArrivalOnAStartSquareIsReportedWhateverTheColour) {
    load({{"R1", RED, 0}, {"Y1", YELLOW, 0}});
    GameToken& red = *tokens[0];
    red.Init();
    red.setupToken(30);   // square 0 on red's path
    ASSERT_EQ(red.square(), 0);
    red.moveToken(4, 0);
    // Red's index 34 is 38 + 34 = 72, which comes round to 4, yellow's start. The report is made
    // in the call itself, as no frame has run.
    ASSERT_EQ(red.square(), 4);
    ASSERT_EQ(host->lastOnStart.size(), 1u);
    EXPECT_EQ(host->lastOnStart[0].first, 4);
    EXPECT_EQ(host->lastOnStart[0].second, &red);
    // This move is accepted while the former walk is unfinished, and counts from index 34, not
    // from where the token is drawn.
    red.moveToken(3, 0);  // square 7 is no start square
    EXPECT_EQ(host->lastOnStart.size(), 1u);
    // Leaving home also lands on a start square, but only moves by a count are recorded.
    tokens[1]->Init();
    tokens[1]->getOutToken(0);
    EXPECT_EQ(host->lastOnStart.size(), 1u);
}

TEST_F(TokenPlacement, LeavingHomeOnlyFromHomeAndOnlyToSquaresOfThePath) {
    load({{"B2", BLUE, 1}});
    GameToken& t = *tokens[0];
    t.getOutToken(0);
    EXPECT_EQ(t.status, INACTIVE);   // not at home: nothing
    t.Init();
    t.getOutToken(2);
    EXPECT_EQ(t.status, PATH);
    EXPECT_EQ(t.ipath, 0);
    EXPECT_EQ(t.fixtoken, 2);
    ASSERT_EQ(t.tempPos.size(), 2u);
    expectNear(t.tempPos[0], Board::startB[1]);
    expectNear(t.tempPos[1], Board::positionArray[21]);
    run(0.5);
    // The number is a board square, not a path index: 70 would be a valid index, but blue's lane
    // has squares 76 to 83.
    t.MoveTokenToPathPos(70, 0);     // yellow's lane: not on blue's path
    EXPECT_FALSE(t.isMoving);
    EXPECT_EQ(t.ipath, 0);
}

TEST_F(TokenPlacement, ACapturedTokenKeepsItsSquareUntilItHasFlownHome) {
    load({{"Y1", YELLOW, 0}, {"B3", BLUE, 2}});
    GameToken& yellow = *tokens[0];
    GameToken& blue = *tokens[1];
    yellow.Init();
    blue.Init();
    yellow.setupToken(6);   // square 10
    blue.setupToken(57);    // square 10 on blue's path too
    ASSERT_EQ(yellow.square(), blue.square());
    yellow.eatToken(&blue);
    EXPECT_TRUE(blue.waitForDead);
    EXPECT_EQ(blue.killer, &yellow);
    // The captor already stands on the square, so the two-second wait can start at once; halfway
    // through it the victim must still answer with square 10.
    run(1.0);
    EXPECT_EQ(blue.status, PATH);
    EXPECT_EQ(blue.square(), 10);
    double t = runUntil([&] { return blue.status == HOME; });
    EXPECT_LT(t, 5.0);
    EXPECT_EQ(blue.ipath, -1);
    expectNear(blue.getCoords(), Board::startB[2]);
}

TEST_F(TokenPlacement, ATokenTakenOutOfPlayDoesNotComeBackFromItsFlightHome) {
    load({{"Y1", YELLOW, 0}, {"G1", GREEN, 0}});
    GameToken& yellow = *tokens[0];
    GameToken& green = *tokens[1];
    yellow.Init();
    green.Init();
    yellow.setupToken(20);
    green.setupToken(37);
    ASSERT_EQ(yellow.square(), green.square());
    yellow.eatToken(&green);
    runUntil([&] { return green.isHoming; });
    ASSERT_TRUE(green.isHoming);
    // If the flight went on, the token would reach its nest spot and become HOME again; three
    // seconds leave it time for that.
    green.disableToken();   // its seat surrenders mid-flight
    run(3.0);
    EXPECT_EQ(green.status, INACTIVE);
    expectNear(green.getCoords(), green.hiddenpos);
}

}  // namespace
}  // namespace boardtest
