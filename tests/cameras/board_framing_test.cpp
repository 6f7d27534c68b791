// The whole-board cameras fit the board to the part of the screen the layout gives it, on phones held either
// way, tablets and the desktop: it spans that window's narrower dimension, stays inside it (never under a plaque
// or the message line), and the side cameras look down more steeply on a window taller than wide.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cameras/board_framing.h"
#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "scenes/game_scene.h"
#include "shell/save_data.h"
#include "support/harness.h"

using namespace platform;
namespace L = CompleteProject::GameSceneLayout;

namespace {

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// The board's top face on the screen, in pixels.
Box boardOnScreen() {
    Box b;
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner{(i & 1) ? L::kBoardHalf : -L::kBoardHalf, L::kBoardTop, (i & 2) ? L::kBoardHalf : -L::kBoardHalf};
        const Vec3 s = Input::worldToScreenPoint(corner);
        b.x0 = std::min(b.x0, s.x), b.x1 = std::max(b.x1, s.x), b.y0 = std::min(b.y0, s.y), b.y1 = std::max(b.y1, s.y);
    }
    return b;
}

class BoardFramingTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        SaveData::gameMode = "3D";
    }
};

TEST_P(BoardFramingTest, TheBoardSpansItsWindowOnEveryScreen) {
    SaveData::gameMode = GetParam();
    const int screens[][2] = {{320, 568}, {390, 844}, {844, 390}, {768, 1024}, {1280, 720}, {2560, 1080}};
    for (const auto& wh : screens) {
        SCOPED_TRACE(std::to_string(wh[0]) + "x" + std::to_string(wh[1]) + " " + GetParam());
        Screen::setSize(wh[0], wh[1]);
        harness::GameHarness h(3);
        h.seat({{CompleteProject::YELLOW, true, ""}, {CompleteProject::RED, true, ""}});
        h.loadGame();
        h.step(2.0);   // past the first blend
        const Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Camera::Window w = cam->viewWindow;
        const float wx0 = w.x * float(wh[0]), wx1 = (w.x + w.width) * float(wh[0]);
        const float wy0 = w.y * float(wh[1]), wy1 = (w.y + w.height) * float(wh[1]);
        const Box b = boardOnScreen();
        // Inside the window...
        EXPECT_GE(b.x0, wx0 - 1);
        EXPECT_LE(b.x1, wx1 + 1);
        EXPECT_GE(b.y0, wy0 - 1);
        EXPECT_LE(b.y1, wy1 + 1);
        // ...and spanning it along the dimension that limits it.
        const float across = std::max((b.x1 - b.x0) / (wx1 - wx0), (b.y1 - b.y0) / (wy1 - wy0));
        EXPECT_GT(across, 0.95f);
        // A portrait phone gives the board its whole width.
        if (wh[1] > wh[0]) {
            EXPECT_GT((b.x1 - b.x0) / float(wh[0]), 0.95f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, BoardFramingTest, ::testing::Values("3D", "2D"));

TEST(BoardFramingPitch, SteeperOnWindowsTallerThanWide) {
    const float tall = CompleteProject::BoardFraming::sidePitch(0.7f);
    const float square = CompleteProject::BoardFraming::sidePitch(1.0f);
    const float wide = CompleteProject::BoardFraming::sidePitch(1.3f);
    const float veryWide = CompleteProject::BoardFraming::sidePitch(3.0f);
    EXPECT_GE(tall, square);
    EXPECT_GT(square, wide);
    EXPECT_GE(wide, veryWide);
    EXPECT_LT(tall, 90.0f);   // still a board seen from a seat, not the 2D view
    EXPECT_GT(veryWide, 30.0f);
}

}  // namespace
