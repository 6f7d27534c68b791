// The window at each graphics quality level, and its answer to a close request: every level draws the board
// over the whole window (the low level's smaller scene picture is stretched to fit) and changes level between
// frames without a fault; a close request through SDL's event queue while a bot match plays ends runWindow
// at once.
// Skips where no GL context can be made.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>

#include "platform/device.h"
#include "platform/input.h"
#include "platform/render.h"
#include "runtime/app/window.h"
#include "runtime/core/runtime.h"
#include "support/harness.h"

using namespace platform;

namespace {

float distance(uint32_t a, Color b) {
    auto ch = [](uint32_t v, int shift) { return float((v >> shift) & 255) / 255; };
    return std::fabs(ch(a, 24) - b.r) + std::fabs(ch(a, 16) - b.g) + std::fabs(ch(a, 8) - b.b);
}

harness::GameHarness& botMatch(harness::GameHarness& h) {
    h.seat({{CompleteProject::YELLOW, true, "Ana"}, {CompleteProject::BLUE, true, "Bo"},
            {CompleteProject::RED, true, "Cai"}, {CompleteProject::GREEN, true, "Dee"}});
    h.loadGame();
    return h;
}

TEST(WindowQuality, EveryLevelDrawsTheBoardAcrossTheWindow) {
    Window window;
    WindowOptions o;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    harness::GameHarness h(3);
    botMatch(h);
    h.startGame(0);
    h.step(1.0);
    window.updateScreenSize();
    const Color bg = h.scene().system<RenderSettings>().background;
    // Board points near the window's corners as well as its centre: a picture left at its smaller size would
    // cover only the lower left of the window.
    const Vec3 probes[] = {{0, 0.52f, 0}, {-4.2f, 0.52f, -4.2f}, {4.2f, 0.52f, 4.2f}, {4.2f, 0.52f, -4.2f}};
    for (int level : {2, 0, 1, 2}) {
        Device::setQualityLevel(level);
        h.step(0.1);
        window.draw(h.runtime());
        const Picture p = window.readBack();
        ASSERT_EQ(p.width, window.width());
        int onBoard = 0;
        for (Vec3 at : probes) {
            Vec3 s = Input::worldToScreenPoint(at);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(p.width) || s.y >= float(p.height)) continue;
            onBoard += distance(p.pixel(int(s.x), int(s.y)), bg) > 0.3f;
        }
        EXPECT_GE(onBoard, 3) << "level " << level;
    }
    Device::reset();
}

// Pushes a real SDL quit request once the match has played a second, as the window manager would on a click
// of the window's close box, and notes when.
class CloseRequester : public Component {
public:
    void update(float) override {
        if (pushed || Runtime::current() == nullptr || Runtime::current()->time() < 1.0) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        pushed = SDL_PushEvent(&quit) == 1;
        pushedAt = std::chrono::steady_clock::now();
    }
    bool pushed = false;
    std::chrono::steady_clock::time_point pushedAt;
};

TEST(WindowQuality, CloseRequestDuringAMatchEndsTheWindowAtOnce) {
    harness::GameHarness h(4);
    botMatch(h);
    auto& closer = h.scene().createObject("closer").addComponent<CloseRequester>();
    WindowOptions o;
    o.hidden = true;
    const int rc = runWindow(h.runtime(), o);
    const auto returnedAt = std::chrono::steady_clock::now();
    if (rc == 1 && !closer.pushed) GTEST_SKIP() << "no window could be opened";
    ASSERT_TRUE(closer.pushed);
    EXPECT_EQ(rc, 0);
    const double seconds = std::chrono::duration<double>(returnedAt - closer.pushedAt).count();
    // A frame or two: generous for a loaded machine, far from the minutes a stalled window takes.
    EXPECT_LT(seconds, 2.0) << "the window went on for " << seconds << " s after the close request";
}

}  // namespace
