// The scene art against the game's data: every die face shows the value the physics dice read when that face
// is up, and the board's picture has each square drawn around the position tokens stand on.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/board.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "runtime/physics/die_faces.h"
#include "scenes/art.h"

using namespace CompleteProject;

namespace {

// Near-white blobs (the pips) in a rectangle of the picture.
int whiteBlobs(const platform::Picture& p, int x0, int y0, int w, int h) {
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    auto white = [&](int x, int y) {
        uint32_t v = p.pixel(x0 + x, y0 + y);
        return (v >> 24) > 235 && ((v >> 16) & 255) > 235 && ((v >> 8) & 255) > 225;
    };
    int blobs = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * size_t(w) + size_t(x)] || !white(x, y)) continue;
            ++blobs;
            std::vector<std::pair<int, int>> stack{{x, y}};
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                char& s = seen[size_t(cy) * size_t(w) + size_t(cx)];
                if (s || !white(cx, cy)) continue;
                s = 1;
                stack.insert(stack.end(), {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}});
            }
        }
    return blobs;
}

TEST(DiceArt, EachFaceShowsTheValueThePhysicsReadsWhenItIsUp) {
    art::ensureDicePictures();
    for (int colour = 0; colour < 4; ++colour) {
        auto pic = platform::Resources::picture(art::diePicture(colour));
        ASSERT_TRUE(pic) << colour;
        const int cw = pic->width / 3, ch = pic->height / 2;
        for (int value = 1; value <= 6; ++value) {
            platform::Vec3 n = platform::dieFaceNormal(value);
            EXPECT_EQ(art::dieValueOnFace(n), value);
            int cell = platform::dieAtlasCell(n);
            EXPECT_EQ(whiteBlobs(*pic, (cell % 3) * cw, (cell / 3) * ch, cw, ch), value)
                << "colour " << colour << " face " << value << " (cell " << cell << ")";
        }
    }
}

TEST(BoardArt, SquaresAreDrawnAroundTheirPositions) {
    art::ensureBoardPicture();
    auto pic = platform::Resources::picture(art::kBoardPicture);
    ASSERT_TRUE(pic);
    const float half = 5.2f;
    auto colourAt = [&](float x, float y) {
        int px = int((x + half) / (2 * half) * float(pic->width));
        int py = int((half - y) / (2 * half) * float(pic->height));
        uint32_t v = pic->pixel(px, py);
        return platform::Color{float(v >> 24) / 255, float((v >> 16) & 255) / 255, float((v >> 8) & 255) / 255};
    };
    auto brightness = [](platform::Color c) { return (c.r + c.g + c.b) / 3; };
    for (int sq = 0; sq < 100; ++sq) {
        if (Board::isGoalSquare(sq)) continue;
        Vec3 p = Board::squarePosition(sq);
        // A little off the centre, beside any safe-square mark: the square's own fill.
        platform::Color c = colourAt(p.x + 0.12f, p.y + 0.12f);
        EXPECT_GT(brightness(c), 0.45f) << "square " << sq << " is filled, not ruling";
        if (sq >= 68) {
            platform::Color want = art::seatColour((sq - 68) / 8);
            EXPECT_LT(std::fabs(c.r - want.r) + std::fabs(c.g - want.g) + std::fabs(c.b - want.b), 0.6f)
                << "lane square " << sq << " carries its colour";
        }
    }
    // Between the two squares of a line lies the ruling.
    Vec3 a = Board::squarePosition(1), b = Board::squarePosition(2);
    EXPECT_LT(brightness(colourAt(a.x, (a.y + b.y) / 2)), 0.45f);
}

}  // namespace
