// The first window opens inside the display's usable area, frame included: a 1280x720 screen under a panel, a
// portrait screen, a large one, and a size the user asked for.

#include <gtest/gtest.h>

#include "runtime/app/window_placement.h"

using namespace platform;

namespace {

TEST(WindowPlacement, TheWindowFitsTheUsableAreaFrameIncluded) {
    struct Case {
        // Names the case in the failure trace.
        const char* what;
        WindowRect wanted, usable;
        WindowFrame frame;
        // The third and fourth cases differ only in this flag: when true, 1280x720 is turned
        // upright on a portrait screen; when false, it is only scaled down.
        bool isDefault;
        // Position and size without the frame, so the frame's edges lie outside it.
        WindowRect placed;
    };
    // In the second case the 30 px title bar leaves 693 - 30 = 663 px of height; the width follows
    // as 663 * 1280 / 720 = 1178, rounded down, and x is (1280 - 1178) / 2 = 51.
    const Case cases[] = {
        {"a large screen: as asked, centred", {0, 0, 1280, 720}, {0, 0, 1920, 1040}, {30, 1, 1, 1}, true,
         {320, 174, 1280, 720}},
        {"a 1280x720 screen with a 27 px panel: smaller, the title bar on screen", {0, 0, 1280, 720},
         {0, 27, 1280, 693}, {30, 0, 0, 0}, true, {51, 57, 1178, 663}},
        {"a portrait screen: the default stands upright", {0, 0, 1280, 720}, {0, 0, 800, 1280}, {30, 0, 0, 0}, true,
         {48, 30, 703, 1250}},
        {"a size the user asked for keeps its shape", {0, 0, 1280, 720}, {0, 0, 800, 1280}, {30, 0, 0, 0}, false,
         {0, 430, 800, 450}},
        {"no usable area known: as asked", {0, 0, 390, 844}, {0, 0, 0, 0}, {}, false, {0, 0, 390, 844}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowRect r = placeWindow(c.wanted, c.usable, c.frame, c.isDefault);
        EXPECT_EQ(r.x, c.placed.x);
        EXPECT_EQ(r.y, c.placed.y);
        EXPECT_EQ(r.width, c.placed.width);
        EXPECT_EQ(r.height, c.placed.height);
        // With a zero usable area these bounds cannot hold: the last case's right edge, 390, would
        // exceed 0.
        if (c.usable.width > 0) {
            EXPECT_GE(r.x - c.frame.left, c.usable.x);
            EXPECT_GE(r.y - c.frame.top, c.usable.y) << "the title bar stays on the screen";
            EXPECT_LE(r.x + r.width + c.frame.right, c.usable.x + c.usable.width);
            EXPECT_LE(r.y + r.height + c.frame.bottom, c.usable.y + c.usable.height);
        }
    }
}

}  // namespace
