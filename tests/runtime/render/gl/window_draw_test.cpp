// Draws small scenes in a real (hidden, offscreen) window and checks coarse facts on the pixels read back: the
// mesh lands where picking says it is, the background fills the rest, see-through and hidden meshes, textures,
// and the interface painted over the scene. Skips where no GL 3.3 context can be made.

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "runtime/core/runtime.h"
#include "runtime/prefs/temp_dir.h"
#include "runtime/render/gl/screenshot.h"

using namespace platform;

namespace {

struct Rgb {
    int r, g, b;
};

// pixel() packs red in the highest byte and alpha in the lowest, so 0xFF0000FF comes back as {255,
// 0, 0}. Alpha is dropped, as the tests judge colour only.
Rgb at(const Picture& p, int x, int y) {
    uint32_t v = p.pixel(x, y);
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255)};
}

class WindowDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 320;
        o.height = 200;
        o.hidden = true;
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test draws
        // without an open window.
        if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
        rt.registerScene("s", [](Scene& s) {
            auto& cam = s.createObject("Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>().fieldOfView = 40;
            auto& rs = s.system<RenderSettings>();
            // Top and bottom get the same pure blue, so a background pixel has the same colour at
            // whatever height it is read. The tests tell it from the red, green and white meshes
            // by its channels.
            rs.background = rs.backgroundBottom = {0.0f, 0.0f, 1.0f, 1};
        });
        rt.requestLoad("s");
        window.updateScreenSize();
    }

    // Puts a mesh in the current scene and returns its renderer, so a test can still change scale,
    // rotation, texture or visibility before drawn(). Lighting is off by default, so the pixels
    // carry the given colour and the thresholds don't depend on the light.
    MeshRenderer& mesh(const std::string& name, Vec3 pos, Color c, MeshKind kind = MeshKind::Box) {
        auto& o = rt.scene()->createObject(name);
        o.transform().setPosition(pos);
        auto& r = o.addComponent<MeshRenderer>(kind, c);
        r.lit = false;
        return r;
    }

    // Runs one frame of a sixtieth of a second, draws the result and reads it back. Changes made
    // to the scene after this call show only in the next picture.
    Picture drawn() {
        rt.frame(1.0f / 60);
        window.draw(rt);
        return window.readBack();
    }

    // Uses the same world-to-screen conversion as Input, so a test that samples here also checks
    // that drawing and input agree on where things are. The depth in z is dropped. The tests call
    // it after drawn().
    Vec2 screenOf(Vec3 world) {
        Vec3 s = Input::worldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Declared before rt, so it is destroyed after it: the window is still there while the runtime
    // takes down its scene.
    Window window;
    Runtime rt;
};

TEST_F(WindowDrawTest, BoxShowsWherePickingSeesItAndBackgroundElsewhere) {
    // Off to the +x side: a mirrored view would put it on the wrong half of the picture.
    mesh("box", {1.2f, 0.4f, 6}, {1, 0, 0, 1});
    Picture p = drawn();
    ASSERT_EQ(p.width, window.width());
    Vec2 s = screenOf({1.2f, 0.4f, 6});
    ASSERT_GT(s.x, p.width / 2) << "+x must show right of centre looking along +z";
    Rgb box = at(p, int(s.x), int(s.y));
    EXPECT_GT(box.r, 200);
    EXPECT_LT(box.b, 60);
    // Column x mirrors to width - 1 - x: in a picture 320 wide, 200 becomes 119. The row stays the
    // same, so only a left-right flip could put the box there.
    Rgb mirrored = at(p, p.width - 1 - int(s.x), int(s.y));
    EXPECT_GT(mirrored.b, 200) << "the mirror image of the box's place is background";
    Rgb corner = at(p, 2, 2);
    EXPECT_LT(corner.r, 30);
    EXPECT_GT(corner.b, 200);
}

TEST_F(WindowDrawTest, NearerBoxHidesFartherAndHiddenOrInactiveDrawNothing) {
    // Both boxes are centred on the camera's axis and so share the centre pixel. The far one is
    // scaled up, yet the near red one must win there.
    mesh("far", {0, 0, 8}, {0, 1, 0, 1}).scale = {3, 3, 1};
    mesh("near", {0, 0, 5}, {1, 0, 0, 1});
    mesh("hidden", {-1.5f, 0, 5}, {1, 1, 1, 1}).visible = false;
    mesh("inactive", {1.5f, 0, 5}, {1, 1, 1, 1}).gameObject().setActive(false);
    Picture p = drawn();
    Vec2 c = screenOf({0, 0, 5});
    Rgb centre = at(p, int(c.x), int(c.y));
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    for (Vec3 where : {Vec3{-1.5f, 0, 5}, Vec3{1.5f, 0, 5}}) {
        Vec2 s = screenOf(where);
        Rgb px = at(p, int(s.x), int(s.y));
        // Red alone is enough to find white: the background is pure blue and the far box pure
        // green, so neither adds any red.
        EXPECT_LT(px.r, 60) << "nothing white may be drawn at x=" << where.x;
    }
}

TEST_F(WindowDrawTest, OneSidedQuadShowsOnlyItsFront) {
    // Turned so that its +y face looks at the camera, and the other way round.
    mesh("facing", {-1, 0, 5}, {1, 0, 0, 1}, MeshKind::Quad).rotation = {-90, 0, 0};
    mesh("away", {1, 0, 5}, {1, 0, 0, 1}, MeshKind::Quad).rotation = {90, 0, 0};
    Picture p = drawn();
    Vec2 f = screenOf({-1, 0, 5}), a = screenOf({1, 0, 5});
    EXPECT_GT(at(p, int(f.x), int(f.y)).r, 200);
    EXPECT_LT(at(p, int(a.x), int(a.y)).r, 40) << "a back face is culled";
}

TEST_F(WindowDrawTest, SeeThroughMeshBlendsWithWhatIsBehind) {
    mesh("glass", {0, 0, 5}, {1, 0, 0, 0.5f});
    Picture p = drawn();
    Vec2 c = screenOf({0, 0, 5});
    Rgb px = at(p, int(c.x), int(c.y));
    // Half of the red over half of the blue gives about 127 in each channel. The limits leave room
    // for rounding, yet shut out both an opaque box (red 255) and an undrawn one (red 0).
    EXPECT_GT(px.r, 90);
    EXPECT_LT(px.r, 170);
    EXPECT_GT(px.b, 90);
}

TEST_F(WindowDrawTest, TextureTintsTheMeshAndMaterialSuppliesIt) {
    Picture green;
    green.name = "test_green";
    green.width = green.height = 4;
    green.rgba.assign(64, 0);
    // Four bytes a pixel, 4 x 4 x 4 = 64 in all. Only green and alpha are set: pixel 1, for
    // example, gets bytes 5 and 7.
    for (int i = 0; i < 16; ++i) green.rgba[size_t(i) * 4 + 1] = green.rgba[size_t(i) * 4 + 3] = 255;
    ASSERT_TRUE(Resources::addPicture(green));
    mesh("textured", {-1, 0, 6}, {1, 1, 1, 1}).texture = "test_green";
    // No texture name is set on this renderer; it has to come from the Material added next. Both
    // meshes are white, so an untextured one would read high in red and fail the check below.
    MeshRenderer& viaMaterial = mesh("material", {1, 0, 6}, {1, 1, 1, 1});
    viaMaterial.gameObject().addComponent<Material>("m", "test_green");
    Picture p = drawn();
    for (Vec3 where : {Vec3{-1, 0, 6}, Vec3{1, 0, 6}}) {
        Vec2 s = screenOf(where);
        Rgb px = at(p, int(s.x), int(s.y));
        EXPECT_GT(px.g, 200) << "at x=" << where.x;
        EXPECT_LT(px.r, 40) << "at x=" << where.x;
    }
}

// A painted picture is uploaded once: then its pixels are let go (the texture keeps them), it is not painted again
// frame after frame, and a new picture of that name replaces the texture.
TEST_F(WindowDrawTest, PaintedPictureIsUploadedOnceAndItsPixelsLetGo) {
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        Picture p;
        p.width = p.height = 4;
        for (int i = 0; i < 16; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, 255});
        return p;
    };
    int paintings = 0;
    // The maker counts its runs, which lets the test tell a kept texture from one painted again
    // with the same colour.
    Resources::addPictureMaker("test_painted", [&] {
        ++paintings;
        return solid(255, 0, 0);
    });
    mesh("painted", {0, 0, 6}, {1, 1, 1, 1}).texture = "test_painted";
    // Each call draws one whole frame, so calling it repeatedly also tests what happens from frame
    // to frame.
    auto colourAtMesh = [&] {
        const Picture p = drawn();
        const Vec2 c = screenOf({0, 0, 6});
        return at(p, int(c.x), int(c.y));
    };
    Rgb px = colourAtMesh();
    EXPECT_GT(px.r, 200);
    EXPECT_LT(px.g, 40);
    for (int k = 0; k < 3; ++k) px = colourAtMesh();
    EXPECT_GT(px.r, 200) << "the texture keeps the picture";
    EXPECT_EQ(paintings, 1);
    const auto names = Resources::pictureNames();
    // Once the pixels are let go, the name leaves this list while hasPicture still answers true.
    // Code that asks whether a picture exists should not rely on the list.
    EXPECT_EQ(std::count(names.begin(), names.end(), "test_painted"), 0) << "the pixels were let go";
    EXPECT_TRUE(Resources::hasPicture("test_painted"));

    Picture blue = solid(0, 0, 255);
    blue.name = "test_painted";
    ASSERT_TRUE(Resources::addPicture(blue));
    px = colourAtMesh();
    EXPECT_GT(px.b, 200) << "a new picture of the name is uploaded";
    EXPECT_LT(px.r, 40);
    // Still one: the new picture came through addPicture, so the maker had no part in it.
    EXPECT_EQ(paintings, 1);
}

TEST_F(WindowDrawTest, LightingShadesFacesTurnedFromTheLight) {
    auto& rs = rt.scene()->system<RenderSettings>();
    rs.lightDirection = {0, 0, 1};   // travelling away from the camera: the face we see is lit
    rs.ambientColor = {0.1f, 0.1f, 0.1f, 1};
    auto& lit = mesh("lit", {0, 0, 6}, {1, 1, 1, 1});
    // mesh() switches lighting off, so it has to be switched on again here.
    lit.lit = true;
    lit.shininess = 0;
    // Drawn and sampled at once, before the light direction is turned round below.
    Rgb front = [&] {
        Picture p = drawn();
        Vec2 s = screenOf({0, 0, 6});
        return at(p, int(s.x), int(s.y));
    }();
    rs.lightDirection = {0, 0, -1};  // towards the camera: the visible face is in shade
    Picture p = drawn();
    Vec2 s = screenOf({0, 0, 6});
    Rgb back = at(p, int(s.x), int(s.y));
    // Compares the two pictures with each other instead of with fixed values, so the test does not
    // depend on the exact shading formula.
    EXPECT_GT(front.r, back.r + 80);
}

TEST_F(WindowDrawTest, InterfaceImagePaintedOverTheScene) {
    mesh("box", {0, 0, 4}, {1, 0, 0, 1}).scale = {6, 6, 1};
    auto& canvasObj = rt.scene()->createObject("MainCanvas");
    auto& canvas = canvasObj.addComponent<Canvas>();
    // Matches the 320 by 200 window asked for in SetUp, so the panel's 100 by 60 units correspond
    // to as many pixels.
    canvas.referenceResolution = {320, 200};
    auto& panel = rt.scene()->createObject("Panel", &canvasObj);
    auto& r = panel.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.sizeDelta = {100, 60};
    r.setAnchoredPosition({20, 20});
    panel.addComponent<Image>().color = {0, 1, 0, 1};
    Picture p = drawn();
    Rect sr = r.screenRect();
    Rgb inside = at(p, int(sr.x + sr.width / 2), int(sr.y + sr.height / 2));
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.r, 40);
    // In a 320 by 200 picture this is (220, 140). The panel ends at x = 120, so the point lies
    // beside it whichever way y is counted.
    Rgb outside = at(p, p.width / 2 + 60, p.height / 2 + 40);
    EXPECT_GT(outside.r, 200) << "the scene shows beside the panel";
}

TEST_F(WindowDrawTest, ScreenshotWritesAReadablePng) {
    mesh("box", {0, 0, 5}, {1, 0, 0, 1});
    Picture p = drawn();
    // Removes the directory even when the ASSERT below ends the test early.
    const testutil::TempDir dir;
    auto path = dir.path / "brevalo_window_test.png";
    ASSERT_TRUE(gl::writePng(path.string(), p));
    std::error_code ec;
    EXPECT_GT(std::filesystem::file_size(path, ec), 100u);
    std::filesystem::remove(path, ec);
    // A folder that doesn't exist must be reported by the return value, not by an exception.
    EXPECT_FALSE(gl::writePng("/nonexistent-dir/x.png", p));
}

}  // namespace
