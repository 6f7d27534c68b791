// The game scene as the window draws it: the board shows where the main camera looks and each token in play
// shows in its seat's colour at its square. Also leaves the picture for a look (brevalo_game_view.png in
// $BREVALO_LOOK_DIR, else a temporary folder removed at the end). Skips where no GL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "runtime/render/gl/screenshot.h"
#include "scenes/art.h"
#include "scenes/scenes.h"
#include "support/harness.h"
#include "support/look_dir.h"

using namespace platform;
using CompleteProject::Colors;

namespace {

Color pixelAt(const Picture& p, Vec2 s) {
    uint32_t v = p.pixel(int(s.x), int(s.y));
    return {float(v >> 24) / 255, float((v >> 16) & 255) / 255, float((v >> 8) & 255) / 255, 1};
}

float distance(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(GameView, BoardWhereTheCameraLooksAndTokensInTheirColours) {
    Window window;
    WindowOptions o;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    harness::GameHarness h(3);
    h.seat({{CompleteProject::YELLOW, true, "Ana"}, {CompleteProject::BLUE, true, "Bo"},
            {CompleteProject::RED, true, "Cai"}, {CompleteProject::GREEN, true, "Dee"}});
    h.loadGame();
    h.startGame(0);
    h.step(1.5);
    window.updateScreenSize();
    window.draw(h.runtime());
    Picture p = window.readBack();
    gl::writePng((testsupport::lookDir() / "brevalo_game_view.png").string(), p);

    const Color bg = h.scene().system<RenderSettings>().background;
    Vec3 centre = Input::worldToScreenPoint({0, 0.52f, 0});
    ASSERT_GT(centre.z, 0) << "the camera looks at the board";
    EXPECT_GT(distance(pixelAt(p, {centre.x, centre.y}), bg), 0.3f) << "the board covers the view's centre";

    int checked = 0;
    for (const char* name : {"Y1", "B1", "R1", "G1"}) {
        GameObject* t = h.scene().find(name);
        if (!t) continue;
        // A little above the base: the pawn's body.
        Vec3 s = Input::worldToScreenPoint(t->transform().position() + Vec3{0, 0.2f, 0});
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(p.width) || s.y >= float(p.height)) continue;
        const int seat = name[0] == 'Y' ? 0 : name[0] == 'B' ? 1 : name[0] == 'R' ? 2 : 3;
        Color want = CompleteProject::art::seatColour(seat), got = pixelAt(p, {s.x, s.y});
        // Lighting changes brightness, not which channel leads.
        auto lead = [](Color c) { return c.r >= c.g && c.r >= c.b ? 0 : c.g >= c.b ? 1 : 2; };
        if (seat == 0) EXPECT_GT(got.r + got.g, 2.5f * got.b) << name;   // yellow: red and green over blue
        else EXPECT_EQ(lead(got), lead(want)) << name << " at " << s.x << "," << s.y;
        ++checked;
    }
    EXPECT_GE(checked, 2) << "the tokens on their start squares are in view";
}

TEST(MenuView, EveryPanelOfTheMenuDraws) {
    Window window;
    WindowOptions o;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    harness::GameHarness h(5);
    h.prefs().setString("key_player1", "Núria \"%s%n\" 🙂");
    CompleteProject::registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    window.updateScreenSize();
    // The main panel, then each panel a button opens: text fields, toggles and the quality dropdown included.
    for (const char* button : {"", "btPlay3D", "btOptions", "btHelp"}) {
        if (*button) ui::click(*h.runtime().scene(), button);
        h.step(1.0);
        window.draw(h.runtime());
        Picture p = window.readBack();
        ASSERT_GT(p.width, 0) << button;
        if (!*button)
            gl::writePng((testsupport::lookDir() / "brevalo_menu_view.png").string(), p);
    }
}

}  // namespace
