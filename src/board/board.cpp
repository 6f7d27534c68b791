/*
 * Builds the board's tables at compile time and answers lookups into them by colour or square.
 * Positions come from measured runs of eight squares plus four single arm ends, while the colour
 * paths come from the rules core. Being constinit, the tables are ready before any dynamic
 * initialisation runs, so other static objects may read them. The lookups by colour return views
 * of these static arrays, which stay valid for the whole process.
 */
#include "board/board.h"

#include <algorithm>

namespace CompleteProject {

namespace {

constexpr Vec3 at(float x, float y) { return Vec3{x, y, Board::zc} * Board::fix; }

// Eight squares in a line: one coordinate shared, the other listed.
struct Run {
    // When set, fixed is the x shared by the run and v lists the y values; otherwise fixed is y
    // and v lists x.
    bool alongY;
    float fixed;
    float v[8];
};

// Fills all 100 squares: 12 runs of 8 make 96, and the arm ends 16, 33, 50 and 67, which no run
// covers, are set one by one. The values within a run follow the square numbers, so reversing a
// list would make tokens walk backwards along it.
constexpr std::array<Vec3, Board::kSquares> makePositions() {
    // The drawn squares are not evenly spaced, so every coordinate is measured rather than computed.
    constexpr Run runs[] = {
        {true, -1.065f, {-4.572f, -4.139f, -3.674f, -3.177f, -2.72f, -2.234f, -1.778f, -1.337f}},  // 0-7
        {false, -1.033f, {-1.374f, -1.818f, -2.285f, -2.74f, -3.224f, -3.691f, -4.158f, -4.619f}},  // 8-15
        {false, 1.122f, {-4.619f, -4.175f, -3.69f, -3.227f, -2.762f, -2.287f, -1.837f, -1.381f}},   // 17-24
        {true, -1.05f, {1.424f, 1.884f, 2.336f, 2.805f, 3.275f, 3.753f, 4.221f, 4.674f}},          // 25-32
        {true, 1.079f, {4.674f, 4.216f, 3.75f, 3.278f, 2.815f, 2.337f, 1.877f, 1.394f}},           // 34-41
        {false, 1.124f, {1.348f, 1.83f, 2.288f, 2.749f, 3.233f, 3.703f, 4.164f, 4.623f}},          // 42-49
        {false, -1.004f, {4.623f, 4.168f, 3.696f, 3.234f, 2.752f, 2.285f, 1.833f, 1.346f}},        // 51-58
        {true, 1.049f, {-1.331f, -1.779f, -2.233f, -2.702f, -3.171f, -3.642f, -4.119f, -4.58f}},   // 59-66
        {true, 0.0f, {-4.117f, -3.648f, -3.178f, -2.706f, -2.236f, -1.778f, -1.295f, -0.776f}},    // 68-75
        {false, 0.053f, {-4.172f, -3.703f, -3.233f, -2.762f, -2.291f, -1.832f, -1.349f, -0.816f}}, // 76-83
        {true, 0.0f, {4.222f, 3.754f, 3.283f, 2.811f, 2.339f, 1.884f, 1.399f, 0.857f}},            // 84-91
        {false, 0.041f, {4.161f, 3.696f, 3.224f, 2.756f, 2.287f, 1.828f, 1.346f, 0.808f}},         // 92-99
    };
    // Parallel to runs, entry by entry; both must change together. Run 2 starts at 17, so its
    // second value places square 18 at x = -4.175, y = 1.122.
    constexpr int firstSquare[] = {0, 8, 17, 25, 34, 42, 51, 59, 68, 76, 84, 92};

    std::array<Vec3, Board::kSquares> p{};
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < 8; ++k) {
            const Run& run = runs[r];
            p[firstSquare[r] + k] = run.alongY ? at(run.fixed, run.v[k]) : at(run.v[k], run.fixed);
        }
    // The four arm ends sit between the two track lines.
    p[16] = at(-4.619f, 0.02f);
    p[33] = at(-0.017f, 4.674f);
    p[50] = at(4.623f, 0.036f);
    p[67] = at(0.0f, -4.58f);
    return p;
}

// The inclusive ranges hold 8, 17, 17 and 8 squares, exactly the array's 50. A longer range would
// write past the end and stop the compile-time evaluation; a shorter one would leave trailing
// zeros, which read as square 0. The arm ends 33 and 67 are included, 16 and 50 are not.
constexpr std::array<int, 50> makeHalf() {
    std::array<int, 50> h{};
    int n = 0;
    auto range = [&](int from, int to) {
        for (int s = from; s <= to; ++s) h[n++] = s;
    };
    range(0, 7);
    range(25, 41);
    range(59, 75);
    range(84, 91);
    return h;
}

}  // namespace

constinit const std::array<Vec3, Board::kSquares> Board::positionArray = makePositions();

constinit const Board::Path Board::yellowPath = rules::pathOf(YELLOW);
constinit const Board::Path Board::bluePath = rules::pathOf(BLUE);
constinit const Board::Path Board::redPath = rules::pathOf(RED);
constinit const Board::Path Board::greenPath = rules::pathOf(GREEN);

constinit const std::array<int, 50> Board::lHalf = makeHalf();

// The spots of a nest do not start at the same corner for every colour: yellow's first is at its
// lowest x and y, blue's at its highest. An index therefore means a corner only together with its
// colour.
constinit const Board::Spots Board::startY{
    at(-4.171f, -3.93f), at(-2.293f, -3.93f),
    at(-4.171f, -2.425f), at(-2.293f, -2.425f)};
constinit const Board::Spots Board::startB{
    at(-2.29f, 4.046f), at(-4.17f, 4.046f),
    at(-2.29f, 2.536f), at(-4.17f, 2.536f)};
constinit const Board::Spots Board::startR{
    at(4.17f, 4.02f), at(2.29f, 4.02f),
    at(4.17f, 2.51f), at(2.29f, 2.51f)};
constinit const Board::Spots Board::startG{
    at(4.168f, -2.419f), at(2.288f, -2.419f),
    at(4.168f, -3.929f), at(2.288f, -3.929f)};

// In each goal the first two spots lie on the line of the colour's lane, the one nearer the centre
// first, and the other two stand to either side of the second.
constinit const Board::Spots Board::goalY{
    at(0.0f, -0.318f), at(0.0f, -0.764f),
    at(0.468f, -0.764f), at(-0.468f, -0.764f)};
constinit const Board::Spots Board::goalB{
    at(-0.381f, 0.037f), at(-0.84f, 0.037f),
    at(-0.85f, -0.443f), at(-0.85f, 0.554f)};
constinit const Board::Spots Board::goalR{
    at(0.0f, 0.43f), at(0.0f, 0.894f),
    at(-0.526f, 0.893f), at(0.496f, 0.893f)};
constinit const Board::Spots Board::goalG{
    at(0.331f, 0.037f), at(0.806f, 0.037f),
    at(0.806f, 0.507f), at(0.806f, -0.407f)};

// Indexed by colour. These are written out directly instead of through at(), so zc and fix do not
// affect them, and here the second component is the one all four share.
constinit const std::array<Vec3, 4> Board::diceThrowPos{Vec3{1.4f, 2.542f, 6.95f}, Vec3{-3.69f, 2.542f, 1.57f},
                                              Vec3{1.4f, 2.542f, -3.67f}, Vec3{6.74f, 2.542f, 1.53f}};

// A stray colour gives an empty span, so a caller must check the size before indexing if its
// colour may be out of range.
std::span<const int> Board::pathOf(int c) {
    switch (c) {
        case YELLOW: return yellowPath;
        case BLUE: return bluePath;
        case RED: return redPath;
        case GREEN: return greenPath;
        default: return {};
    }
}

std::span<const Vec3> Board::nestSpotsOf(int c) {
    switch (c) {
        case YELLOW: return startY;
        case BLUE: return startB;
        case RED: return startR;
        case GREEN: return startG;
        default: return {};
    }
}

std::span<const Vec3> Board::goalSpotsOf(int c) {
    switch (c) {
        case YELLOW: return goalY;
        case BLUE: return goalB;
        case RED: return goalR;
        case GREEN: return goalG;
        default: return {};
    }
}

// A linear search, with no range check needed: a number that is no square is simply not found.
bool Board::isHalf(int square) { return std::find(lHalf.begin(), lHalf.end(), square) != lHalf.end(); }

// The check guards the array access. The fallback can be told from a real square, since each of
// those has z = 0.52.
Vec3 Board::squarePosition(int square) { return validSquare(square) ? positionArray[square] : Vec3{}; }

}  // namespace CompleteProject
