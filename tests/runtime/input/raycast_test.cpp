/*
 * Checks picking from a screen pixel to the object under it. Screen points become rays through the
 * main camera, and the rays are tested against box and sphere colliders in a scene that the
 * fixture loads anew for each test. Hits are compared by order, name, distance and point, with
 * expected numbers worked out from positions and sizes. The screen size is static and outlives a
 * test, so the pixel values hold only because the fixture sets 1280 by 720 first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(1280, 720);
        // The load callback fills camObj and cam. The camera keeps its starting pose, at the
        // origin looking along +z, and the fixed distances in the tests rely on that.
        rt.registerScene("s", [this](Scene& s) {
            camObj = &s.createObject("Camera");
            camObj->setTag("MainCamera");
            cam = &camObj->addComponent<Camera>();
            cam->fieldOfView = 60;
        });
        // The tests use rt.scene() and camObj without running a frame first, so the scene must be
        // built by the time this call returns.
        rt.requestLoad("s");
    }
    // The size is the full edge length around the object's position: a box at z = 10 with size 2
    // has its near face at z = 9.
    GameObject& box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        auto& o = rt.scene()->createObject(name);
        o.transform().setPosition(pos);
        o.addComponent<Collider>(Collider::Box{{0, 0, 0}, size});
        return o;
    }
    static std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.name);
        return out;
    }

    // The scene inside rt owns the camera object and its component; the two pointers below only
    // refer to them.
    Runtime rt;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
};

TEST_F(RaycastTest, RayThroughTheScreenCentreHitsTheBoxAhead) {
    auto& b = box("table", {0, 0, 10}, {2, 2, 2});
    b.setTag("board");
    Ray r = Input::screenPointToRay({640, 360});
    EXPECT_NEAR(r.direction.z, 1, 1e-6);
    auto hits = Input::raycastAll(r);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &b);
    EXPECT_EQ(hits[0].name, "table");
    EXPECT_EQ(hits[0].tag, "board");
    EXPECT_NEAR(hits[0].distance, 9, 1e-4);
    EXPECT_NEAR(hits[0].point.z, 9, 1e-4);
}

TEST_F(RaycastTest, HitsComeNearestFirstWithinTheDistance) {
    // Created out of order, so creation order cannot pass for sorting by distance. The box at x =
    // 5 spans 4.5 to 5.5 and lies beside the ray; with a limit of 20 the far box, whose face is at
    // 29.5, drops out.
    box("far", {0, 0, 30});
    box("near", {0, 0, 5});
    box("mid", {0, 0, 12});
    box("aside", {5, 0, 12});
    Ray r{{0, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(names(Input::raycastAll(r)), (std::vector<std::string>{"near", "mid", "far"}));
    EXPECT_EQ(names(Input::raycastAll(r, 20)), (std::vector<std::string>{"near", "mid"}));
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    box("off", {0, 0, 5}).setActive(false);
    box("disabled", {0, 0, 6}).getComponent<Collider>()->setEnabled(false);
    auto& parent = rt.scene()->createObject("parent");
    parent.setActive(false);
    // The child stays active itself and is hidden only through its parent, so switching the parent
    // on brings it back, ahead of the box at z = 8.
    box("child", {0, 0, 7}).setParent(&parent);
    box("on", {0, 0, 8});
    auto hits = Input::raycastAll({{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(names(hits), std::vector<std::string>{"on"});
    parent.setActive(true);
    EXPECT_EQ(names(Input::raycastAll({{0, 0, 0}, {0, 0, 1}})), (std::vector<std::string>{"child", "on"}));
}

// Shapes turn and scale with their object; the ray runs along +z from x = rayX.
TEST_F(RaycastTest, ScaledAndRotatedShapes) {
    struct Case {
        const char* what;
        bool sphere;
        Vec3 euler, scale;
        float rayX;
        float want;  // entry distance, or -1 for a miss
    };
    // Each shape sits at z = 10. A box scaled to 4 and turned 90 degrees reaches 2 towards the
    // ray, so entry is at 8. The sphere's radius 0.5 times the largest scale 3 is 1.5, giving 8.5.
    // With radius 1 and the ray 0.6 off-centre, entry is sqrt(1 - 0.36) = 0.8 before the centre.
    const Case cases[] = {
        {"unit box", false, {}, {1, 1, 1}, 0, 9.5f},
        {"long side turned onto the ray", false, {0, 90, 0}, {4, 1, 1}, 0, 8.0f},
        {"edge first at 45 degrees", false, {0, 45, 0}, {1, 1, 1}, 0, 10 - std::sqrt(0.5f)},
        {"off the unit box", false, {}, {1, 1, 1}, 0.6f, -1},
        {"wide box reaches the ray", false, {}, {2, 1, 1}, 0.6f, 9.5f},
        {"sphere takes the largest scale", true, {}, {1, 3, 1}, 0, 8.5f},
        {"sphere grazed off-centre", true, {}, {2, 2, 2}, 0.6f, 10 - 0.8f},
        {"sphere missed", true, {}, {1, 1, 1}, 0.6f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& o = rt.scene()->createObject(c.what);
        o.transform().setPosition({0, 0, 10});
        o.transform().setEulerAngles(c.euler);
        o.transform().setLocalScale(c.scale);
        auto& col = c.sphere ? o.addComponent<Collider>(Collider::Sphere{{0, 0, 0}, 0.5f})
                             : o.addComponent<Collider>(Collider::Box{{0, 0, 0}, {1, 1, 1}});
        float d = -1;
        // Asks this one collider directly, so other shapes in the scene cannot affect the answer.
        bool hit = col.raycast({{c.rayX, 0, 0}, {0, 0, 1}}, Input::kInfinity, d);
        EXPECT_EQ(hit, c.want >= 0);
        if (hit) {
            EXPECT_NEAR(d, c.want, 1e-4f);
        }
        rt.scene()->destroy(o);
        rt.frame(1.0f / 60);
    }
}

// A shape the ray starts in (a room around the camera) must not swallow every press.
TEST_F(RaycastTest, ShapesAroundTheRayOriginAreNotHit) {
    // The walls are 25 away and the dome 30, both behind the box at z = 10. Comparing the whole
    // list also rules out a hit reported where the ray leaves them.
    box("room", {0, 0, 0}, {50, 50, 50});
    auto& dome = rt.scene()->createObject("dome");
    dome.addComponent<Collider>(Collider::Sphere{{0, 0, 0}, 30});
    box("Y1", {0, 0, 10});
    EXPECT_EQ(names(Input::raycastAll({{0, 0, 0}, {0, 0, 1}})), std::vector<std::string>{"Y1"});
}

TEST_F(RaycastTest, ShapeCentreIsInTheObjectFrameAndTheParentCounts) {
    auto& parent = rt.scene()->createObject("Fichas");
    parent.transform().setPosition({0, 0, 10});
    parent.transform().setLocalScale({2, 2, 2});
    auto& token = rt.scene()->createObject("Y1", &parent);
    token.transform().setLocalPosition({1, 0, 0});  // world x = 2
    token.addComponent<Collider>(Collider::Box{{0, 1, 0}, {0.5f, 0.5f, 0.5f}});  // world centre y = 2
    // The parent's scale doubles the box to an edge of 1, so it spans y from 1.5 to 2.5 and its
    // near face is at 10 - 0.5 = 9.5. The second ray, at y = 0, passes below it and would hit if
    // the collider's own centre were ignored.
    auto hits = Input::raycastAll({{2, 2, 0}, {0, 0, 1}});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4f);
    EXPECT_TRUE(Input::raycastAll({{2, 0, 0}, {0, 0, 1}}).empty());
}

TEST_F(RaycastTest, ScreenPointsAndWorldPointsAgree) {
    camObj->transform().setPosition({1, 6, -8});
    camObj->transform().setEulerAngles({35, 15, 0});
    auto& b = box("diceR", {3, 0.5f, 2}, {0.4f, 0.4f, 0.4f});
    Vec3 s = Input::worldToScreenPoint(b.transform().position());
    EXPECT_GT(s.z, 0);
    auto hits = Input::raycastAll(Input::screenPointToRay({s.x, s.y}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].object, &b);

    // Screen y grows downward: the top-left pixel looks up and to the left.
    camObj->transform().setEulerAngles({0, 0, 0});
    Ray r = Input::screenPointToRay({0, 0});
    EXPECT_LT(r.direction.x, 0);
    EXPECT_GT(r.direction.y, 0);
    // The top edge is half of the 60 degree vertical view, hence the tangent of 30; sideways the
    // same slope is multiplied by the 16:9 aspect.
    EXPECT_NEAR(r.direction.y / r.direction.z, std::tan(30 * kDegToRad), 1e-4);
    EXPECT_NEAR(r.direction.x / r.direction.z, -std::tan(30 * kDegToRad) * 16 / 9, 1e-4);
}

// A touch aims where the picture shows the object on every screen shape, a phone held upright too (there the
// lens widens vertically), in the 3D view and the 2D one, with the lens framed in the whole screen or in a part
// of it, zoomed and shifted.
TEST_F(RaycastTest, TouchesAimWhereTheObjectIsDrawnOnEveryScreen) {
    camObj->transform().setPosition({1, 6, -8});
    camObj->transform().setEulerAngles({35, 15, 0});
    const Vec3 points[] = {{3, 0.5f, 2}, {-2, 0, 4}, {0.5f, 1, -1}};
    const int screens[][2] = {{1280, 720}, {780, 1688}, {1688, 780}, {768, 1024}};
    struct Fit {
        Camera::Window window;
        float zoom;
        Vec2 shift;
    };
    for (const Fit& fit : {Fit{{}, 1, {}}, Fit{{0.1f, 0.2f, 0.8f, 0.45f}, 1.7f, {0.2f, -0.3f}}})
    for (bool ortho : {false, true}) {
        cam->viewWindow = fit.window;
        cam->lensZoom = fit.zoom;
        cam->lensShift = fit.shift;
        cam->orthographic = ortho;
        cam->orthographicSize = 5;
        for (const auto& wh : screens) {
            Screen::setSize(wh[0], wh[1]);
            for (const Vec3& p : points) {
                // Where the drawing puts the point, by the matrix the renderer uses.
                const Vec3 ndc = cam->viewProjection(float(wh[0]) / float(wh[1])).transformPoint(p);
                // Maps -1..1 to pixels with y flipped: ndc y = 1 is pixel row 0, the top of the
                // screen.
                const Vec2 px{(ndc.x + 1) * 0.5f * float(wh[0]), (1 - ndc.y) * 0.5f * float(wh[1])};
                const Ray r = Input::screenPointToRay(px);
                // Removes the part of the offset that runs along the ray; what remains is the
                // distance from the point to the line. This needs a direction of unit length.
                const Vec3 off = (p - r.origin) - r.direction * dot(p - r.origin, r.direction);
                EXPECT_LT(off.magnitude(), 1e-3f) << wh[0] << "x" << wh[1] << (ortho ? " 2D" : " 3D");
            }
        }
    }
    Screen::setSize(1280, 720);
}

TEST_F(RaycastTest, OrthographicRaysAreParallelFromTheCameraPlane) {
    // The 2D view: straight down from above the board.
    camObj->transform().setPosition({0, 10, 0});
    camObj->transform().setEulerAngles({90, 0, 0});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    box("table", {0, -0.5f, 0}, {40, 1, 40});
    // The orthographic size is half the view height, so half the width is 5 * 16 / 9. Pixel (960,
    // 540) lies halfway to the right and bottom edges, which gives halfW / 2 and -2.5. The table's
    // top is at y = 0, so every hit is 10 from the camera.
    const float halfW = 5.0f * 16 / 9;
    struct Case {
        Vec2 px;
        float x, z;  // where the ray meets the board
    };
    const Case cases[] = {
        {{640, 360}, 0, 0},    {{0, 360}, -halfW, 0},          {{1280, 360}, halfW, 0},
        {{640, 0}, 0, 5},      {{960, 540}, halfW / 2, -2.5f},
    };
    for (const Case& c : cases) {
        Ray r = Input::screenPointToRay(c.px);
        EXPECT_NEAR(r.direction.y, -1, 1e-5);
        auto hits = Input::raycastAll(r);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].point.x, c.x, 1e-3);
        EXPECT_NEAR(hits[0].point.z, c.z, 1e-3);
        EXPECT_NEAR(hits[0].distance, 10, 1e-3);
    }
}

TEST_F(RaycastTest, NoMainCameraGivesNoRayAndNoHits) {
    box("table", {0, 0, 10});
    camObj->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Without a main camera the ray has a zero direction, and a cast along it must come back empty
    // although a box exists.
    Ray r = Input::screenPointToRay({640, 360});
    EXPECT_EQ(r.direction.sqrMagnitude(), 0);
    EXPECT_TRUE(Input::raycastAll(r).empty());
}

TEST(ScreenTest, SizeIgnoresNonsense) {
    Screen::setSize(800, 600);
    // One bad dimension rejects the whole call: the valid 100 must not be taken over either.
    Screen::setSize(0, 100);
    Screen::setSize(100, -5);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    Screen::setSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
