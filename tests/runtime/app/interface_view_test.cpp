// Every screen a player meets, drawn in the window: the menu's four panels in English and Spanish, and the game
// at its opening roll, mid-game, with a token chosen, in the 2D view, with each in-game panel open and at the
// end. Each picture is written as brevalo_look_<screen>.png (to $BREVALO_LOOK_DIR, else a temporary folder removed at the end)
// so a change to the art can be looked at (BREVALO_LOOK_SIZE sets the window size). Skips where no GL context can
// be made.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/game_engine.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/keys.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "runtime/app/window.h"
#include "runtime/render/gl/screenshot.h"
#include "scenes/scenes.h"
#include "shell/save_data.h"
#include "support/harness.h"
#include "support/look_dir.h"

using namespace platform;
using CompleteProject::Colors;

namespace {

using testsupport::lookDir;

// Draws the current frame and keeps it under `screen`; a frame that is one flat colour drew nothing.
void shoot(Window& window, harness::GameHarness& h, const std::string& screen) {
    window.updateScreenSize();
    window.draw(h.runtime());
    Picture p = window.readBack();
    ASSERT_GT(p.width, 0) << screen;
    gl::writePng((lookDir() / ("brevalo_look_" + screen + ".png")).string(), p);
    const uint32_t first = p.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < p.height && !varied; y += 7)
        for (int x = 0; x < p.width && !varied; x += 7) varied = p.pixel(x, y) != first;
    EXPECT_TRUE(varied) << screen << " drew a flat frame";
}

class InterfaceView : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        WindowOptions o;
        o.hidden = true;
        // BREVALO_LOOK_SIZE=390x844 draws the screens at another window size.
        if (const char* size = std::getenv("BREVALO_LOOK_SIZE")) std::sscanf(size, "%dx%d", &o.width, &o.height);
        if (!window.open(o)) GTEST_SKIP() << "no GL context: " << window.error();
    }
    void TearDown() override { Device::setSystemLanguageOverride(""); }
    Window window;
};

TEST_P(InterfaceView, MenuPanels) {
    const std::string lang = GetParam();
    harness::GameHarness h(5);
    Device::setSystemLanguageOverride(lang);  // after the harness, which starts from a fresh device
    h.prefs().setString("key_player1", "Núria");
    h.prefs().setString("key_player2", "Ana");
    CompleteProject::registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    struct Step {
        const char* back;
        const char* open;
        const char* screen;
    };
    const Step steps[] = {{"", "", "menu_main"},
                          {"", "btPlay3D", "menu_setup"},
                          {"btCloseGame", "btOptions", "menu_options"},
                          {"btCloseOptions", "btHelp", "menu_help"},
                          {"", "btRules", "menu_rules"},
                          {"btCloseRules", "btAbout", "menu_about"},
                          {"btCloseAbout", "btPrivacy", "menu_privacy"}};
    for (const Step& s : steps) {
        if (*s.back) {
            ui::click(*h.runtime().scene(), s.back);
            h.step(1.0);
        }
        if (*s.open) ui::click(*h.runtime().scene(), s.open);
        h.step(1.0);
        // The set-up is shown with the first name being typed: its caret and its count of the limit.
        if (std::string(s.screen) == "menu_setup") ui::click(*h.runtime().scene(), "NamePlace1");
        // The main panel with the keyboard on its second button: the focus ring shows.
        if (std::string(s.screen) == "menu_main")
            if (GameObject* b = h.runtime().scene()->find("btPlay2D")) ui::setKeyFocus(*h.runtime().scene(), b->getComponent<Selectable>());
        shoot(window, h, std::string(s.screen) + "_" + lang);
    }
}

TEST_P(InterfaceView, GameScreens) {
    const std::string lang = GetParam();
    harness::GameHarness h(7);
    localisation().setLanguage(lang);
    h.seat({{CompleteProject::YELLOW, false, "Núria"}, {CompleteProject::BLUE, true, "Ana"},
            {CompleteProject::RED, true, ""}, {CompleteProject::GREEN, true, ""}});
    h.loadGame();
    h.step(4.0);
    shoot(window, h, "game_opening_" + lang);

    h.startGame(0);
    h.frames(2);
    // A few rounds, yellow choosing by touch, so tokens are spread over the board.
    auto throwYellow = [&](int v) {
        h.runUntil([&] { return h.rounds().playerIndex == 0; }, 120);
        h.step(1.5);
        h.forceNextDie(v);
        h.touch("diceY");
        return h.runUntil([&] { return h.engine().canClick; }, 20);
    };
    for (auto [v, token] : {std::pair{3, "Y1"}, {5, "Y2"}, {4, "Y1"}, {2, "Y2"}}) {
        if (throwYellow(v)) {
            h.touch(token);
            h.touch(token);
        }
        h.step(3.0);
    }
    throwYellow(6);
    shoot(window, h, "game_midgame_" + lang);
    h.touch("Y1");
    h.step(0.3);
    shoot(window, h, "game_selected_" + lang);

    h.click("btConfig");
    h.step(1.0);
    shoot(window, h, "game_options_" + lang);
    h.click("btView2D");
    h.step(0.2);
    h.click("btCloseOptions");
    h.step(1.5);
    shoot(window, h, "game_2d_" + lang);

    h.click("btPlayer2");
    h.step(1.0);
    shoot(window, h, "game_seat_" + lang);
    h.click("btClosePlayer");
    h.step(1.0);

    // Everyone else gives up, so the results show.
    h.click("btPlayer1");
    h.step(0.6);
    h.click("btSurrender");
    h.step(0.3);
    shoot(window, h, "game_confirm_" + lang);
    h.click("btConfirmYes");
    h.runUntil([&] { return h.rounds().Fase == CompleteProject::ENDGAME; }, 3600);
    h.step(3.0);
    shoot(window, h, "game_results_" + lang);
}

INSTANTIATE_TEST_SUITE_P(Languages, InterfaceView, ::testing::Values("English", "Spanish"));

}  // namespace
