/*
 * Checks the board's constant tables against rules written out by hand: the squares a colour
 * visits, the safe and half-run sets, and the coordinates of squares, nests and goals. The ring
 * holds squares 0 to 67 and colour c has a lane of eight from 68 + 8c, so a path is 64 ring
 * squares followed by 8 lane squares. The tests only read the tables and can run in either order.
 * Relations between neighbours catch a single wrong entry, while some literal values pin the
 * tables as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/board.h"

using namespace CompleteProject;

namespace {

TEST(BoardPaths, EveryPathHas72DistinctSquaresEndingOnItsGoal) {
    for (int c = 0; c < 4; ++c) {
        auto path = Board::pathOf(c);
        // Stops here on a wrong length, since the fixed indices up to 71 below would read past the
        // end.
        ASSERT_EQ(path.size(), 72u) << "colour " << c;
        std::set<int> distinct(path.begin(), path.end());
        EXPECT_EQ(distinct.size(), 72u) << "colour " << c;
        EXPECT_EQ(path[0], Board::startSquare(c));
        // The entry lies 63 squares after the start, modulo 68: blue starts on 21, and 21 + 63 =
        // 84 comes round to 16.
        EXPECT_EQ(path[63], Board::laneEntrySquare(c));
        EXPECT_EQ(path[64], Board::firstLaneSquare(c));
        EXPECT_EQ(path[71], Board::lEnds[c]);
        for (int i = 64; i < 72; ++i) EXPECT_EQ(path[i], 68 + 8 * c + i - 64);
        // Every step along the track is to the next square of the ring.
        for (int i = 1; i < 64; ++i) EXPECT_EQ(path[i], (path[i - 1] + 1) % 68) << "colour " << c << " i " << i;
    }
    EXPECT_TRUE(Board::pathOf(4).empty());
    EXPECT_TRUE(Board::pathOf(-1).empty());
}

TEST(BoardPaths, SixtySevenIsFollowedByZeroExceptOnYellowsPath) {
    struct Case {
        const Board::Path& path;
        int after67;
    };
    const Case cases[] = {{Board::yellowPath, 68}, {Board::bluePath, 0}, {Board::redPath, 0}, {Board::greenPath, 0}};
    for (const auto& c : cases) {
        auto it = std::find(c.path.begin(), c.path.end(), 67);
        // Both guards come before the read: 67 must be on the path and must not be its last
        // square.
        ASSERT_NE(it, c.path.end());
        ASSERT_NE(it + 1, c.path.end());
        EXPECT_EQ(*(it + 1), c.after67);
    }
}

TEST(BoardPaths, NoPathEntersAnotherColoursLane) {
    for (int c = 0; c < 4; ++c)
        for (int s : Board::pathOf(c))
            if (s >= 68) {
                EXPECT_TRUE(s >= Board::firstLaneSquare(c) && s <= Board::goalSquare(c));
            }
}

TEST(BoardSquares, StartAndLaneEntrySquaresAreSafe) {
    const int expectedEntries[] = {67, 16, 33, 50};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(Board::laneEntrySquare(c), expectedEntries[c]);
        EXPECT_TRUE(Board::isSafe(Board::startSquare(c)));
        EXPECT_TRUE(Board::isSafe(Board::laneEntrySquare(c)));
        EXPECT_TRUE(Board::isSafe(Board::startSquare(c) + 7));
    }
    // Start, lane entry and start + 7 give three different squares for each of the four colours,
    // so a size of 12 leaves no room for others.
    EXPECT_EQ(Board::lSafes.size(), 12u);
    for (int s : {0, 5, 10, 22, 68, 75})
        EXPECT_FALSE(Board::isSafe(s)) << s;
}

TEST(BoardSquares, HalfRunSquaresAreTheBottomAndTopArms) {
    // Lanes 68 to 75 and 84 to 91 give 16 of the 50; the ring runs 0 to 7, 25 to 41 and 59 to 67
    // give the other 8 + 17 + 9 = 34. The samples below include the edges of these runs.
    EXPECT_EQ(Board::lHalf.size(), 50u);
    std::set<int> half(Board::lHalf.begin(), Board::lHalf.end());
    EXPECT_EQ(half.size(), 50u);
    for (int s = 68; s <= 75; ++s) EXPECT_TRUE(Board::isHalf(s)) << s;
    for (int s = 84; s <= 91; ++s) EXPECT_TRUE(Board::isHalf(s)) << s;
    for (int s = 76; s <= 83; ++s) EXPECT_FALSE(Board::isHalf(s)) << s;
    for (int s = 92; s <= 99; ++s) EXPECT_FALSE(Board::isHalf(s)) << s;
    for (int s : {0, 7, 25, 33, 41, 59, 67}) EXPECT_TRUE(Board::isHalf(s)) << s;
    for (int s : {8, 16, 24, 42, 50, 58}) EXPECT_FALSE(Board::isHalf(s)) << s;
}

// The squares of a half-run line share x and differ in y; the others share y. A mistyped coordinate breaks this.
TEST(BoardPositions, SquaresOfOneLineShareTheirFixedCoordinate) {
    for (int s = 0; s < 100; ++s) EXPECT_FLOAT_EQ(Board::positionArray[s].z, 0.52f) << s;
    // Each start opens a run of eight squares. The lane entries 16, 33, 50 and 67 belong to no run
    // and are checked as single spots below.
    const int lineStarts[] = {0, 8, 17, 25, 34, 42, 51, 59, 68, 76, 84, 92};
    for (int first : lineStarts) {
        const Vec3 a = Board::positionArray[first];
        for (int k = 1; k < 8; ++k) {
            const Vec3 b = Board::positionArray[first + k];
            if (Board::isHalf(first)) {
                EXPECT_FLOAT_EQ(a.x, b.x) << first + k;
            } else {
                EXPECT_FLOAT_EQ(a.y, b.y) << first + k;
            }
            // Neighbours are roughly one square apart.
            const float d = (b - Board::positionArray[first + k - 1]).magnitude();
            // The shared coordinate says nothing about the one that runs along the line; the
            // distance band catches an error there.
            EXPECT_GT(d, 0.4f) << first + k;
            EXPECT_LT(d, 0.6f) << first + k;
        }
    }
    struct Spot {
        int square;
        float x, y;
    };
    const Spot spots[] = {{0, -1.065f, -4.572f}, {16, -4.619f, 0.02f}, {33, -0.017f, 4.674f},
                          {50, 4.623f, 0.036f},  {67, 0.0f, -4.58f},   {75, 0.0f, -0.776f},
                          {83, -0.816f, 0.053f}, {91, 0.0f, 0.857f},   {99, 0.808f, 0.041f},
                          {15, -4.619f, -1.033f}, {42, 1.348f, 1.124f}};
    for (const auto& s : spots) {
        EXPECT_FLOAT_EQ(Board::positionArray[s.square].x, s.x) << s.square;
        EXPECT_FLOAT_EQ(Board::positionArray[s.square].y, s.y) << s.square;
    }
}

TEST(BoardPositions, NestAndGoalSpotsLieInTheirColoursQuarter) {
    // Nests sit in the corners: yellow bottom-left, blue top-left, red top-right, green bottom-right.
    const float sx[] = {-1, -1, 1, 1};
    const float sy[] = {-1, 1, 1, -1};
    for (int c = 0; c < 4; ++c) {
        auto nest = Board::nestSpotsOf(c);
        ASSERT_EQ(nest.size(), 4u);
        for (const Vec3& p : nest) {
            // Multiplying by the colour's sign turns four corner tests into one: yellow's x of
            // -2.293 becomes 2.293, which passes the limit of 2.
            EXPECT_GT(p.x * sx[c], 2.0f);
            EXPECT_GT(p.y * sy[c], 2.0f);
            EXPECT_FLOAT_EQ(p.z, 0.52f);
        }
        auto goals = Board::goalSpotsOf(c);
        ASSERT_EQ(goals.size(), 4u);
        for (const Vec3& p : goals) EXPECT_LT(p.magnitude(), 1.5f);
    }
    EXPECT_FLOAT_EQ(Board::startR[3].x, 2.29f);
    EXPECT_FLOAT_EQ(Board::startR[3].y, 2.51f);
    EXPECT_FLOAT_EQ(Board::goalB[3].y, 0.554f);
    EXPECT_FLOAT_EQ(Board::diceThrowPos[GREEN].x, 6.74f);
    EXPECT_TRUE(Board::nestSpotsOf(7).empty());
}

// Enumerations travel as plain integers (stored preferences, the engine's tables), so their values are fixed.
static_assert(YELLOW == 0 && BLUE == 1 && RED == 2 && GREEN == 3);
static_assert(INACTIVE == 0 && HOME == 1 && PATH == 2 && GOAL == 3);
static_assert(PARKED == 0 && INGAME == 1 && SKIPTURN == 2 && FINISH == 3 && SURRENDER == 4);
static_assert(LOAD == 0 && FIRSTGAME == 1 && MAINGAME == 2 && ENDGAME == 3);
static_assert(CANMOVE == 0 && LOSSTURN == 1 && FREEZE == 2);
static_assert(TIMER_VOID == 0 && TIMER_DICE == 1 && TIMER_ROUND == 2 && TIMER_POWER == 3);
static_assert(sizeof(Colors) == 4 && sizeof(Status) == 4);

}  // namespace
