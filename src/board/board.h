#pragma once
// The board as data: square numbering, the four colour paths, safe squares, square/nest/goal positions and the
// small enumerations every part of the game shares. Read-only and process-wide; tokens, the rules engine, the dice
// manager and the interface read it, nobody writes it.

#include <array>
#include <cstdint>
#include <span>

#include "board/enums.h"
#include "platform/math.h"

namespace CompleteProject {

using platform::Vec3;

// Board tables and the few derived facts about them. Positions are local to the token container "Fichas",
// whose x-y plane is the board; the track runs clockwise in that frame.
struct Board {
    static constexpr int kTrackSquares = 68;   // 0..67, a ring
    static constexpr int kSquares = 100;       // track plus four goal lanes of 8
    static constexpr int kPathLength = 72;     // path indices 0..71
    static constexpr int kLastPathIndex = 71;  // the goal square
    static constexpr int kLaneLength = 8;

    // Two positions are the same place when their squared distance is below delta.
    static constexpr float delta = 0.16f;
    // Scale factor applied to every board position, nest spot and goal spot.
    static constexpr float fix = 1.0f;
    // Height of every board position, nest spot and goal spot.
    static constexpr float zc = 0.52f;

    using Path = std::array<int, kPathLength>;
    using Spots = std::array<Vec3, 4>;

    static const std::array<Vec3, kSquares> positionArray;

    static const Path yellowPath;
    static const Path bluePath;
    static const Path redPath;
    static const Path greenPath;

    static constexpr std::array<int, 12> lSafes{4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};
    static constexpr std::array<int, 4> lEnds{75, 83, 91, 99};
    // Squares of the bottom and top arms, whose run is along y: tokens sharing one stand apart along x.
    static const std::array<int, 50> lHalf;

    static const Spots startY, startB, startR, startG;   // nest spots
    static const Spots goalY, goalB, goalR, goalG;       // goal spots, in order of arrival
    // Where each colour's die is set, local to the die's parent, before it can be thrown.
    static const std::array<Vec3, 4> diceThrowPos;

    static constexpr bool validColor(int c) { return c >= 0 && c <= 3; }
    static constexpr bool validSquare(int s) { return s >= 0 && s < kSquares; }

    // Per-colour facts; callers pass a colour 0..3.
    static constexpr int startSquare(int c) { return 4 + 17 * c; }
    static constexpr int laneEntrySquare(int c) { return (67 + 17 * c) % kTrackSquares; }
    static constexpr int firstLaneSquare(int c) { return 68 + kLaneLength * c; }
    static constexpr int goalSquare(int c) { return 75 + kLaneLength * c; }

    // The colour's tables, or an empty span for a colour outside 0..3.
    static std::span<const int> pathOf(int c);
    static std::span<const Vec3> nestSpotsOf(int c);
    static std::span<const Vec3> goalSpotsOf(int c);

    static bool isSafe(int square);
    static bool isHalf(int square);
    static bool isGoalSquare(int square);
    // The centre of a square; the origin for a square outside 0..99.
    static Vec3 squarePosition(int square);
};

}  // namespace CompleteProject
