#pragma once
// The board as data: square numbering, the four colour paths, safe squares, square/nest/goal positions and the
// small enumerations every part of the game shares. Read-only and process-wide; tokens, the rules engine, the dice
// manager and the interface read it, nobody writes it.

#include <array>
#include <cstdint>
#include <span>

#include "platform/math.h"
#include "rules/enums.h"
#include "rules/track.h"

namespace CompleteProject {

using platform::Vec3;

// Board tables and the few derived facts about them. The squares, paths and safe squares are the rules core's
// (rules/track.h); what is added here is where things stand in the scene. Positions are local to the token
// container "Fichas", whose x-y plane is the board; the track runs clockwise in that frame.
struct Board {
    static constexpr int kTrackSquares = rules::kTrack;       // 0..67, a ring
    static constexpr int kSquares = rules::kSquares;          // track plus four goal lanes of 8
    static constexpr int kPathLength = rules::kPathLength;    // path indices 0..71
    static constexpr int kLastPathIndex = rules::kLastIndex;  // the goal square
    static constexpr int kLaneLength = rules::kLaneLength;

    // Two positions are the same place when their squared distance is below delta.
    static constexpr float delta = 0.16f;
    // Scale factor applied to every board position, nest spot and goal spot.
    static constexpr float fix = 1.0f;
    // Height of every board position, nest spot and goal spot.
    static constexpr float zc = 0.52f;

    using Path = rules::Path;
    using Spots = std::array<Vec3, 4>;

    static const std::array<Vec3, kSquares> positionArray;

    static const Path yellowPath;
    static const Path bluePath;
    static const Path redPath;
    static const Path greenPath;

    static constexpr std::array<int, 12> lSafes = rules::kSafeSquares;
    static constexpr std::array<int, 4> lEnds = rules::kGoalSquares;
    // Squares of the bottom and top arms, whose run is along y: tokens sharing one stand apart along x.
    static const std::array<int, 50> lHalf;

    static const Spots startY, startB, startR, startG;   // nest spots
    static const Spots goalY, goalB, goalR, goalG;       // goal spots, in order of arrival
    // Where each colour's die is set, local to the die's parent, before it can be thrown.
    static const std::array<Vec3, 4> diceThrowPos;

    static constexpr bool validColor(int c) { return c >= 0 && c <= 3; }
    static constexpr bool validSquare(int s) { return rules::isSquare(s); }

    // Per-colour facts; callers pass a colour 0..3.
    static constexpr int startSquare(int c) { return rules::startSquare(c); }
    static constexpr int laneEntrySquare(int c) { return rules::laneEntrySquare(c); }
    static constexpr int firstLaneSquare(int c) { return rules::firstLaneSquare(c); }
    static constexpr int goalSquare(int c) { return rules::goalSquare(c); }

    // The colour's tables, or an empty span for a colour outside 0..3.
    static std::span<const int> pathOf(int c);
    static std::span<const Vec3> nestSpotsOf(int c);
    static std::span<const Vec3> goalSpotsOf(int c);

    static constexpr bool isSafe(int square) { return rules::isSafe(square); }
    static bool isHalf(int square);
    static constexpr bool isGoalSquare(int square) { return rules::isGoalSquare(square); }
    // The centre of a square; the origin for a square outside 0..99.
    static Vec3 squarePosition(int square);
};

}  // namespace CompleteProject
