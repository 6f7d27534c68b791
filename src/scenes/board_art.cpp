// The board's picture, painted in code in the frame of the token container "Fichas" (x to the right, y up), so
// that every square is drawn around the position the tokens stand on: the cross of 68 track squares, the four
// goal lanes, the nests in the corners, the safe squares and the central goal triangles.

#include <array>
#include <cmath>
#include <vector>

#include "board/board.h"
#include "scenes/art.h"
#include "scenes/art_paint.h"

namespace CompleteProject::art {

namespace {

constexpr int kBoardPixels = 1536;
constexpr float kHalf = 5.2f;          // half the side of the board, as the table object
constexpr float kAcross = 0.5f;        // half the width of a square across its line

const Color kPaper{0.96f, 0.93f, 0.86f, 1};
const Color kInk{0.28f, 0.20f, 0.14f, 1};
const Color kFrame{0.45f, 0.16f, 0.12f, 1};

Vec2 at(int square) {
    Vec3 p = Board::squarePosition(square);
    return {p.x, p.y};
}

// Which arm a point of the board lies in: the four wedges between the diagonals.
enum Arm { Bottom, Left, Top, Right };
Arm armOf(Vec2 p) {
    if (p.y <= -std::fabs(p.x)) return Bottom;
    if (p.x <= -std::fabs(p.y)) return Left;
    if (p.y >= std::fabs(p.x)) return Top;
    return Right;
}

// A line of squares along one arm, listed from the arm's outer end or inner end, with the run along y (bottom
// and top arms) or along x. Each square stretches half-way to its neighbours, so the drawn squares tile the line
// whatever the spacing of the positions.
struct Line {
    std::vector<int> squares;
    bool alongY;
};

std::vector<Line> lines() {
    auto range = [](int a, int b) {
        std::vector<int> v;
        for (int i = a; a <= b ? i <= b : i >= b; i += a <= b ? 1 : -1) v.push_back(i);
        return v;
    };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {range(0, 7), true},   {range(66, 59), true}, {join({67}, range(68, 74)), true},
        {range(15, 8), false}, {range(17, 24), false}, {join({16}, range(76, 82)), false},
        {range(32, 25), true}, {range(34, 41), true}, {join({33}, range(84, 90)), true},
        {range(49, 42), false}, {range(51, 58), false}, {join({50}, range(92, 98)), false},
    };
}

struct Cell {
    int square;
    Vec2 centre;
    Vec2 half;
};

std::vector<Cell> cells() {
    std::vector<Cell> out;
    for (const Line& line : lines()) {
        const auto& s = line.squares;
        auto run = [&](size_t i) { return line.alongY ? at(s[i]).y : at(s[i]).x; };
        for (size_t i = 0; i < s.size(); ++i) {
            float prev = i > 0 ? (run(i - 1) + run(i)) / 2 : run(i) - (run(i + 1) - run(i)) / 2;
            float next = i + 1 < s.size() ? (run(i) + run(i + 1)) / 2 : run(i) + (run(i) - run(i - 1)) / 2;
            float mid = (prev + next) / 2, half = std::fabs(next - prev) / 2;
            Vec2 c = at(s[i]);
            Cell cell{s[i], line.alongY ? Vec2{c.x, mid} : Vec2{mid, c.y},
                      line.alongY ? Vec2{kAcross, half} : Vec2{half, kAcross}};
            out.push_back(cell);
        }
    }
    return out;
}

int laneColour(int square) { return square >= 68 ? (square - 68) / Board::kLaneLength : -1; }

int startColour(int square) {
    for (int c = 0; c < 4; ++c)
        if (Board::startSquare(c) == square) return c;
    return -1;
}

void paintNest(Painter& p, int colour) {
    auto spots = Board::nestSpotsOf(colour);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& s : spots) {
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
    // The nest fills its corner between the arms and the frame.
    Vec2 corner{centre.x > 0 ? 1.0f : -1.0f, centre.y > 0 ? 1.0f : -1.0f};
    float inner = 1.66f, outer = kHalf - 0.34f;
    Vec2 c{corner.x * (inner + outer) / 2, corner.y * (inner + outer) / 2};
    float h = (outer - inner) / 2;
    Color col = seatColour(colour);
    p.rect(c, {h, h}, 0.35f, mix(col, kInk, 0.35f));
    p.rect(c, {h - 0.06f, h - 0.06f}, 0.3f, col);
    p.circle(centre, 1.45f, mix(col, kPaper, 0.55f));
    p.ring(centre, 1.45f, 0.05f, mix(col, kInk, 0.4f));
    for (const Vec3& s : spots) {
        p.circle({s.x, s.y}, 0.36f, mix(col, kInk, 0.25f));
        p.circle({s.x, s.y}, 0.3f, mix(col, kPaper, 0.25f));
    }
}

void paintCentre(Painter& p) {
    // Four triangles meeting at the centre, each in the wedge of its colour's arm; the goal spots lie inside.
    const float c = 1.62f;
    const Vec2 bl{-c, -c}, tl{-c, c}, tr{c, c}, br{c, -c}, o{0, 0};
    const std::array<std::array<Vec2, 2>, 4> edges{{{bl, br}, {tl, bl}, {tr, tl}, {br, tr}}};
    for (int colour = 0; colour < 4; ++colour) {
        Color col = seatColour(colour);
        p.triangle(edges[size_t(colour)][0], edges[size_t(colour)][1], o, mix(col, kInk, 0.2f));
        // A lighter inner triangle leaves a rim of the darker shade.
        auto shrink = [](Vec2 v) { return Vec2{v.x * 0.9f, v.y * 0.9f}; };
        Vec2 a = shrink(edges[size_t(colour)][0]), b = shrink(edges[size_t(colour)][1]);
        Vec2 mid{(a.x + b.x) / 2 * 0.12f, (a.y + b.y) / 2 * 0.12f};
        p.triangle(a, b, mid, col);
        for (const Vec3& s : Board::goalSpotsOf(colour)) p.ring({s.x, s.y}, 0.17f, 0.025f, mix(col, kPaper, 0.55f));
    }
    p.circle(o, 0.2f, kPaper);
    p.ring(o, 0.2f, 0.04f, kInk);
}

void paintSquares(Painter& p) {
    const float gap = 0.022f;
    for (const Cell& cell : cells()) {
        const int sq = cell.square;
        const Arm arm = armOf(cell.centre);
        // Squares near the centre are cut along the diagonal, where two arms meet.
        auto inArm = [arm](Vec2 q) { return armOf(q) == arm; };
        Color fill = kPaper;
        int lane = laneColour(sq), start = startColour(sq);
        if (lane >= 0) fill = mix(seatColour(lane), kPaper, 0.25f);
        if (start >= 0) fill = mix(seatColour(start), kPaper, 0.1f);
        Vec2 half{cell.half.x - gap, cell.half.y - gap};
        p.shape({cell.centre.x - cell.half.x, cell.centre.y - cell.half.y},
                {cell.centre.x + cell.half.x, cell.centre.y + cell.half.y},
                [&](Vec2 q) {
                    float qx = std::fabs(q.x - cell.centre.x) - half.x, qy = std::fabs(q.y - cell.centre.y) - half.y;
                    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
                },
                fill, inArm);
        if (Board::isSafe(sq)) {
            Color mark = start >= 0 ? kPaper : Color{0.55f, 0.48f, 0.40f, 1};
            float r = std::min(cell.half.x, cell.half.y) * 0.72f;
            p.ring(at(sq), r, 0.03f, mark);
            p.star(at(sq), r * 0.78f, r * 0.33f, float(arm) * 90.0f, mark);
        }
    }
}

}  // namespace

Color seatColour(int colour) {
    static const Color colours[4] = {
        {0.97f, 0.78f, 0.12f, 1}, {0.17f, 0.42f, 0.82f, 1}, {0.84f, 0.19f, 0.16f, 1}, {0.20f, 0.64f, 0.31f, 1}};
    return colour >= 0 && colour < 4 ? colours[colour] : Color::white();
}

void ensureBoardPicture() {
    // Painting takes a good part of a second: it happens when the picture is first drawn, not when a scene is built.
    platform::Resources::addPictureMaker(kBoardPicture, paintBoard);
}

platform::Picture paintBoard() {
    Painter p(kBoardPicture, kBoardPixels, kBoardPixels, -kHalf, kHalf, kHalf, -kHalf);
    p.fillAll(kFrame);
    p.rect({0, 0}, {kHalf - 0.14f, kHalf - 0.14f}, 0.2f, mix(kFrame, Color{0.95f, 0.8f, 0.45f, 1}, 0.35f));
    p.rect({0, 0}, {kHalf - 0.2f, kHalf - 0.2f}, 0.18f, kPaper);
    for (int c = 0; c < 4; ++c) paintNest(p, c);
    // The cross under the squares shows through their gaps as the board's ruling.
    p.rect({0, -3.0f}, {1.6f, 1.92f}, 0.02f, kInk);
    p.rect({0, 3.0f}, {1.6f, 1.96f}, 0.02f, kInk);
    p.rect({-3.0f, 0.04f}, {1.9f, 1.6f}, 0.02f, kInk);
    p.rect({3.0f, 0.04f}, {1.9f, 1.6f}, 0.02f, kInk);
    paintCentre(p);
    paintSquares(p);
    p.grain(0.06f, 7);
    return p.take();
}

}  // namespace CompleteProject::art
