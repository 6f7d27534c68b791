// Drawing only on change, in a real (hidden) window: a menu left alone draws nothing once its board has come to
// rest and draws again as soon as something moves; a match waiting for a human's throw keeps its 3D picture and
// redraws at most its interface, and that at a modest rate.

#include <gtest/gtest.h>

#include "board/board.h"
#include "cameras/cam_manager.h"
#include "dice/dice_roller.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "scenes/scenes.h"
#include "support/harness.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WindowRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.hidden = true;
        if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    }
    // Runs frames drawn only on change; answers how many drew anything and how many drew the 3D scene.
    std::pair<int, int> frames(int n, float dt = kFrame) {
        int drawn = 0, scenes = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(window.pumpAndFrame(h.runtime(), dt, Window::Redraw::OnChange));
            if (window.drewLastFrame()) {
                ++drawn;
                window.present();
            }
            scenes += window.drewSceneLastFrame();
        }
        return {drawn, scenes};
    }

    Window window;
    harness::GameHarness h{5};
};

TEST_F(WindowRedraw, AMenuLeftAloneDrawsNothingOnceItsBoardRestsAndDrawsAgainWhenAPanelMoves) {
    CompleteProject::registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    window.updateScreenSize();
    EXPECT_GT(frames(10).first, 0) << "the menu is drawn as it opens and its board turns";
    frames(200, 0.1f);   // twenty seconds alone
    EXPECT_EQ(frames(60), std::make_pair(0, 0)) << "a menu left alone draws nothing";

    ASSERT_TRUE(ui::click(*h.runtime().scene(), "btOptions"));
    const auto opening = frames(10);
    EXPECT_GT(opening.first, 0) << "the options panel sliding in is drawn";
    EXPECT_EQ(opening.second, 0) << "over the board's picture kept from before: the board has not moved";
    frames(120);
    EXPECT_EQ(frames(30).first, 0) << "and once it stands, nothing again";
}

TEST_F(WindowRedraw, AWaitForAHumansThrowKeepsTheBoardsPictureAndRedrawsLittle) {
    h.seat({{CompleteProject::YELLOW, false, "Ana"}, {CompleteProject::BLUE, true, "Bo"}});
    h.loadGame();
    window.updateScreenSize();
    auto settled = [&] {
        GameObject* camera = h.scene().find("Camera");
        auto* brain = camera ? camera->getComponent<CameraBrain>() : nullptr;
        GameObject* die = h.scene().find("diceY");
        return die && die->getComponent<CompleteProject::DiceRoller>()->isClickable && h.rounds().playerIndex == 0 &&
               (!brain || !brain->isBlending());
    };
    for (int i = 0; i < 3600 && !settled(); ++i) frames(1);
    ASSERT_TRUE(settled()) << "the opening roll never waited for Ana's throw";
    frames(120);   // the die and the camera come to rest
    const auto [drawn, scenes] = frames(240);   // four seconds of waiting
    EXPECT_LE(scenes, 0) << "the board is not drawn again while nothing on it moves";
    EXPECT_LE(drawn, 44) << "the interface (a blinking name) is redrawn at most about 10 times a second";
}

}  // namespace
