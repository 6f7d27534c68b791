#pragma once
// The board as the rules know it, stated once: the ring of 68 track squares, the twelve safe squares, each
// colour's start square, lane and goal square, and the 72-square path a colour's tokens walk. The scene's board
// tables (board/board.h) and the Position read these; nothing else states them.
//
// Squares 0..67 are the track (a ring), 68..99 the four goal lanes of eight, yellow, blue, red, green; the last
// square of each lane (75, 83, 91, 99) is that colour's goal square. A colour's path index 0 is its start square,
// 0..63 run round the track to its lane entry, 64..71 are its lane, 71 its goal square.

#include <array>
#include <cstddef>

namespace rules {

inline constexpr int kTrack = 68;        // track squares, 0..67
inline constexpr int kSquares = 100;     // track and the four lanes
inline constexpr int kLaneLength = 8;
inline constexpr int kPathLength = 72;   // path indices 0..71
inline constexpr int kLaneIndex = 64;    // first lane square's path index
inline constexpr int kLastIndex = 71;    // the goal square's path index

// The start squares are safe too; every seventeenth square repeats the pattern 4, 11, 16.
inline constexpr std::array<int, 12> kSafeSquares{4, 11, 16, 21, 28, 33, 38, 45, 50, 55, 62, 67};
inline constexpr std::array<int, 4> kStartSquares{4, 21, 38, 55};
inline constexpr std::array<int, 4> kGoalSquares{75, 83, 91, 99};

constexpr int startSquare(int colour) { return kStartSquares[colour]; }
// The last track square before the colour's lane.
constexpr int laneEntrySquare(int colour) { return (startSquare(colour) + kLaneIndex - 1) % kTrack; }
constexpr int firstLaneSquare(int colour) { return kTrack + kLaneLength * colour; }
constexpr int goalSquare(int colour) { return kGoalSquares[colour]; }

// The square of path index i (0..71) on the colour's path.
constexpr int pathSquare(int colour, int i) {
    return i < kLaneIndex ? (startSquare(colour) + i) % kTrack : firstLaneSquare(colour) + (i - kLaneIndex);
}

namespace detail {
template <std::size_t N>
constexpr std::array<bool, kSquares> squareSet(const std::array<int, N>& squares) {
    std::array<bool, kSquares> in{};
    for (int s : squares) in[s] = true;
    return in;
}
inline constexpr std::array<bool, kSquares> kSafe = squareSet(kSafeSquares);
inline constexpr std::array<bool, kSquares> kGoal = squareSet(kGoalSquares);
}  // namespace detail

constexpr bool isSquare(int square) { return square >= 0 && square < kSquares; }
constexpr bool isSafe(int square) { return isSquare(square) && detail::kSafe[square]; }
constexpr bool isGoalSquare(int square) { return isSquare(square) && detail::kGoal[square]; }

// A colour's path as a table, as the scene's tokens walk it.
using Path = std::array<int, kPathLength>;
constexpr Path pathOf(int colour) {
    Path p{};
    for (int i = 0; i < kPathLength; ++i) p[i] = pathSquare(colour, i);
    return p;
}

}  // namespace rules
