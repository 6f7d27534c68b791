/*
 * Checks how UiRect turns anchors, pivot, size and position into rectangles, how Canvas scales
 * them to the screen, and how group opacities combine. Each test builds its own UiScene with a
 * canvas of 1280x720 reference units, so no widget carries over from one test to the next.
 * canvasRect() answers in reference units and screenRect() in screen pixels; the two agree only
 * while the scale factor is 1. Rectangles are x, y, width, height, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runtime/ui/ui_fixture.h"

using namespace platform;
using uitest::UiScene;

namespace {

void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST(UiLayoutTest, RectanglesFollowAnchorsPivotAndPosition) {
    UiScene ui;
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect want;  // reference units on the 1280x720 canvas
    };
    // The anchors span a box in the parent, sizeDelta is added to that box's size, and the pivot
    // is the point of the widget placed at the anchor plus the position. Top-right corner: x =
    // 1280 - 10 - 100 = 1170. With margins: width = 1280 - 40 = 1240, centred on 640, so x = 640 -
    // 620 = 20.
    const std::vector<Case> cases{
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}},
        {"top-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1170, 10, 100, 50}},
        {"bottom strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}},
        {"slid off to the left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-1280, 0}, {200, 100},
         {-740, 310, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& o = ui.object(c.what);
        auto& r = o.addComponent<UiRect>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.setAnchoredPosition(c.position);
        expectRect(r.canvasRect(), c.want);
        expectRect(r.screenRect(), c.want);  // the screen is the reference size
    }
}

TEST(UiLayoutTest, ChildrenAreLaidOutInsideTheirParentAndScaledToTheScreen) {
    UiScene ui;
    GameObject& panel = ui.object("Panel");
    uitest::placeTopLeft(panel, 100, 50, 400, 300);
    GameObject& close = ui.object("btClose", &panel);
    auto& r = close.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {1, 0};
    r.sizeDelta = {40, 40};
    // The panel spans x 100 to 500, so a child 40 wide pinned to its right edge starts at 460.
    expectRect(r.canvasRect(), {460, 50, 40, 40});

    ui.canvas->setScreenSize({2560, 1440});
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 2);
    expectRect(r.screenRect(), {920, 100, 80, 80});

    // A wider screen than the reference: the scale sits between the width and height ratios.
    ui.canvas->setScreenSize({2560, 720});
    // The width ratio is 2 and the height ratio 1. Halfway blends them as powers, 2^0.5 * 1^0.5 =
    // 1.414, not as the mean 1.5.
    ui.canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(ui.canvas->scaleFactor(), std::sqrt(2.0f), 1e-4f);
    ui.canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(ui.canvas->scaleFactor(), 1, 1e-5f);
    expectRect(ui.canvas->canvasRect(), {0, 0, 2560, 720});

    // A screen size that makes no sense is refused.
    ui.canvas->setScreenSize({0, -5});
    EXPECT_FLOAT_EQ(ui.canvas->screenSize().x, 2560);
}

TEST(UiLayoutTest, ScaleShrinksAWidgetAboutItsPivot) {
    UiScene ui;
    GameObject& o = ui.object("Score1");
    auto& r = o.addComponent<UiRect>();
    // Anchors and pivot keep their defaults, which must be the centre: the scaled side is 150, so
    // x = 640 - 75 = 565 and y = 360 - 75 = 285.
    r.sizeDelta = {100, 100};
    o.transform().setLocalScale({1.5f, 1.5f, 1});
    expectRect(r.canvasRect(), {565, 285, 150, 150});
}

TEST(UiLayoutTest, GroupsMultiplyTheirOpacityDownTheBranch) {
    UiScene ui;
    GameObject& outer = ui.object("Outer");
    auto& g1 = outer.addComponent<DisplayGroup>();
    GameObject& inner = ui.object("Inner", &outer);
    auto& g2 = inner.addComponent<DisplayGroup>();
    auto& text = ui.object("lb", &inner).addComponent<Text>();
    g1.setOpacity(0.5f);
    g2.setOpacity(0.5f);
    text.setOpacity(0.8f);
    // Both groups and the text's own opacity count: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(text.effectiveOpacity(), 0.2f);
    g1.setOpacity(7);  // clamped
    EXPECT_FLOAT_EQ(g1.alpha, 1);
    g1.setOpacity(std::nanf(""));  // ignored
    EXPECT_FLOAT_EQ(g1.alpha, 1);
    // groupOpacity leaves out the text's own 0.8: only the groups count, 1 * 0.5.
    EXPECT_FLOAT_EQ(groupOpacity(text.gameObject()), 0.5f);
}

}  // namespace
