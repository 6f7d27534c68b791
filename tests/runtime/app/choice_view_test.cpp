// What a human seat sees when it must choose, drawn in the window: the tokens it can move are lit, at home and on
// the track, in the 3D and the 2D view. Each picture is written as brevalo_look_choice_<view>.png (to
// $BREVALO_LOOK_DIR, else a temporary folder removed at the end). Skips where no GL context can be made.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/game_token.h"
#include "dice/dice_roller.h"
#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "runtime/render/gl/screenshot.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"
#include "support/harness.h"
#include "support/look_dir.h"

using namespace platform;
using namespace CompleteProject;

namespace {

using testsupport::lookDir;

class ChoiceView : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.hidden = true;
        if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
        h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bot"}});
        h.loadGame();
        h.step(4.0);
        h.startGame(0);
        h.frames(2);
    }
    void TearDown() override { SaveData::gameMode = "3D"; }

    Picture draw() {
        window.updateScreenSize();
        window.draw(h.runtime());
        return window.readBack();
    }
    // The yellow seat throws v and is asked to choose.
    bool throwYellow(int v) {
        if (!h.runUntil([&] {
                GameObject* d = h.scene().find("diceY");
                return h.rounds().playerIndex == 0 && d && d->getComponent<DiceRoller>()->isClickable;
            }, 120))
            return false;
        h.step(1.0);
        h.forceNextDie(v);
        h.touch("diceY");
        return h.runUntil([&] { return h.engine().humanMustChoose(); }, 20);
    }
    std::vector<std::string> litYellow() {
        std::vector<std::string> names;
        for (const char* n : {"Y1", "Y2", "Y3", "Y4"}) {
            GameToken& t = h.token(n);
            EXPECT_EQ(t.movableLight && t.movableLight->activeInHierarchy(), t.movableLit()) << n;
            if (t.movableLit()) names.push_back(n);
        }
        return names;
    }
    // How many of the sampled points around each lit token's foot change when the lights go out: the ring must
    // show all round the token, not only where the pawn happens not to cover it.
    void expectRingsShow(const std::vector<std::string>& lit, const std::string& shot) {
        const Picture on = draw();
        gl::writePng((lookDir() / ("brevalo_look_choice_" + shot + ".png")).string(), on);
        for (const std::string& n : lit) h.token(n).setMovableLight(false);
        const Picture off = draw();
        for (const std::string& n : lit) h.token(n).setMovableLight(true);
        for (const std::string& n : lit) {
            const Vec3 foot = h.token(n).transform().position();
            int changed = 0, sampled = 0;
            // Eight points on a circle of 0.35 units round the foot: outside the pawn's base, inside the ring.
            for (int k = 0; k < 8; ++k) {
                const float a = 6.2831853f * float(k) / 8.0f;
                const Vec3 s = Input::worldToScreenPoint(foot + Vec3{0.35f * std::cos(a), 0.01f, 0.35f * std::sin(a)});
                if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= float(on.width) || s.y >= float(on.height)) continue;
                ++sampled;
                if (on.pixel(int(s.x), int(s.y)) != off.pixel(int(s.x), int(s.y))) ++changed;
            }
            EXPECT_GE(sampled, 6) << n << " is out of view in " << shot;
            EXPECT_GE(changed, sampled / 2) << n << ": the light hardly shows in " << shot;
        }
    }

    Window window;
    harness::GameHarness h{7};
};

TEST_F(ChoiceView, TheTokensTheSeatCanMoveAreLitIn3DAnd2D) {
    ASSERT_TRUE(throwYellow(5));
    EXPECT_EQ(litYellow(), (std::vector<std::string>{"Y2", "Y3", "Y4"})) << "a five lights the tokens at home";
    expectRingsShow(litYellow(), "home_3d");

    h.click("btConfig");
    h.step(1.0);
    h.click("btView2D");
    h.step(1.5);
    ASSERT_EQ(SaveData::gameMode, "2D");
    expectRingsShow(litYellow(), "home_2d");

    h.touch("Y2");
    h.touch("Y2");
    EXPECT_TRUE(litYellow().empty()) << "the lights go out with the move";
    ASSERT_TRUE(throwYellow(3));
    EXPECT_EQ(litYellow(), (std::vector<std::string>{"Y1", "Y2"}));
    expectRingsShow(litYellow(), "track_2d");
    h.click("btConfig");
    h.step(1.0);
    h.click("btView3D");
    h.step(1.5);
    expectRingsShow(litYellow(), "track_3d");

    // The hints: a blue token two squares short of where Y1 would land, Y1 marked, its risk over the marker.
    h.prefs().setInt(kKeyHints, 1);
    GameToken& b2 = h.token("B2");
    b2.setupToken(52);   // square 5
    h.touch("Y1");
    h.frames(2);
    ASSERT_TRUE(h.token("Y1").isBlinking);
    EXPECT_GT(h.engine().landingRisk, 0.15);
    GameObject* mark = h.scene().find("RiskMark");
    ASSERT_NE(mark, nullptr) << "the risk mark shows";
    EXPECT_NE(h.scene().find("btSuggest"), nullptr) << "the suggest button shows";
    const Vec3 marker = Input::worldToScreenPoint(h.engine().ghostToken->transform().position());
    const Rect r = mark->getComponent<UiRect>()->screenRect();
    EXPECT_NEAR(r.center().x, marker.x, 2) << "the mark stands over the landing marker";
    EXPECT_LT(r.y + r.height, marker.y) << "above it, not over it";
    gl::writePng((lookDir() / "brevalo_look_choice_hints_3d.png").string(), draw());
    h.click("btConfig");
    h.step(1.0);
    h.click("btView2D");
    h.step(1.5);
    if (!h.token("Y1").isBlinking) h.touch("Y1");
    h.frames(2);
    ASSERT_TRUE(h.token("Y1").isBlinking);
    ASSERT_NE(h.scene().find("RiskMark"), nullptr);
    gl::writePng((lookDir() / "brevalo_look_choice_hints_2d.png").string(), draw());
}

}  // namespace
