// The language picked in the options, in the menu and in the game: stored by Apply (not by the pick), shown at
// once on the captions, and the default seat names follow it. A stored pick outlives the device's language.

#include <gtest/gtest.h>

#include "board/game_player.h"
#include "cameras/cam_manager.h"
#include "match/round_manager.h"
#include "platform/device.h"
#include "platform/localisation.h"
#include "platform/ui.h"
#include "scenes/scenes.h"
#include "shell/language_choice.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

std::string text(const char* language, const char* key) {
    return platform::localisation().translateIn(language, key);
}

TEST(LanguageChoice, PickedInTheMenuItIsStoredByApplyAndShowsAtOnce) {
    harness::GameHarness h(2);
    platform::Device::setSystemLanguageOverride("English");
    registerMenuScene();
    h.runtime().requestLoad("brevalomenu");
    h.step(0.5);
    platform::Scene& menu = *h.runtime().scene();
    const int spanish = LanguageChoice::entryOf("Spanish");
    ASSERT_GT(spanish, 0);

    // Picked and closed without Apply: nothing changes.
    ASSERT_TRUE(h.click("btOptions"));
    ASSERT_TRUE(platform::ui::selectOption(menu, "languageChoice", spanish));
    ASSERT_TRUE(h.click("btCloseOptions"));
    EXPECT_EQ(LanguageChoice::stored(), "");
    EXPECT_EQ(platform::localisation().currentLanguage(), "English");

    // Applied: stored, current, and every caption and default name in Spanish at once.
    h.step(1.0);
    ASSERT_TRUE(h.click("btOptions"));
    ASSERT_TRUE(platform::ui::selectOption(menu, "languageChoice", spanish));
    ASSERT_TRUE(h.click("btApplyOptions"));
    EXPECT_EQ(LanguageChoice::stored(), "Spanish");
    EXPECT_EQ(platform::localisation().currentLanguage(), "Spanish");
    EXPECT_EQ(h.label("btPlay3D"), text("Spanish", "UI_PLAY3D"));
    EXPECT_EQ(platform::ui::label(menu, "HeadName"), text("Spanish", "UI_NAME"));
    auto* first = menu.findIncludingInactive("NamePlace1")->getComponent<platform::InputField>();
    EXPECT_EQ(first->text(), "Jugador 1") << "the default name in the chosen language";
    EXPECT_EQ(h.prefs().getString("key_player1"), "player1") << "the stored default stays as it was";

    // The pick holds whatever the device says, and the game's seats get their names in it.
    platform::Device::setSystemLanguageOverride("French");
    h.prefs().setInt("key_robot2", 1);
    h.loadGame();
    EXPECT_EQ(platform::localisation().currentLanguage(), "Spanish");
    EXPECT_EQ(h.rounds().players[BLUE]->playerName, "Jugador 2");
    platform::Device::setSystemLanguageOverride("");
}

TEST(LanguageChoice, PickedInTheGameItWaitsForApplyLikeTheOtherOptions) {
    harness::GameHarness h(4);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    platform::Scene& game = h.scene();
    const int german = LanguageChoice::entryOf("German");
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(platform::ui::selectOption(game, "optLanguage", german));
    ASSERT_TRUE(h.click("btCloseOptions"));
    EXPECT_EQ(LanguageChoice::stored(), "");
    EXPECT_EQ(h.label("btConfig"), text("English", "UI_OPTIONS"));

    ASSERT_TRUE(h.click("btConfig"));
    EXPECT_EQ(game.findIncludingInactive("optLanguage")->getComponent<platform::Dropdown>()->value(), 0)
        << "reopened, the options show what is stored";
    ASSERT_TRUE(platform::ui::selectOption(game, "optLanguage", german));
    ASSERT_TRUE(h.click("btApply"));
    EXPECT_EQ(LanguageChoice::stored(), "German");
    EXPECT_EQ(h.label("btConfig"), text("German", "UI_OPTIONS"));
    EXPECT_EQ(h.label("btFullScreen"), text("German", "UI_FULLVIEW"));
}

// The zoom of the options sets a close-up; without one live it cannot act, and the panel says why.
TEST(OptionsPanel, TheZoomSaysWhyItCannotActAndActsOnACloseUp) {
    harness::GameHarness h(4);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, true, "Bruno"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    platform::Scene& game = h.scene();
    auto hintShown = [&] {
        platform::GameObject* o = game.findIncludingInactive("ZoomHint");
        return o && o->activeSelf();
    };
    auto* fov = game.findIncludingInactive("FovSlider")->getComponent<platform::Slider>();
    ASSERT_TRUE(h.click("btConfig"));
    EXPECT_FALSE(fov->interactable);
    EXPECT_TRUE(hintShown());
    ASSERT_TRUE(h.click("btCloseOptions"));

    h.cams().SetCamByName("FakeCam3D_1");
    ASSERT_TRUE(h.click("btConfig"));
    EXPECT_TRUE(fov->interactable);
    EXPECT_FALSE(hintShown());
}

}  // namespace
