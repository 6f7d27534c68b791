// The interface of the built game scene is wired: its scene fields point at the scene's controls, and the
// controls reach the handlers named after them.

#include <gtest/gtest.h>

#include <string>

#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

TEST(GameSceneWiring, InterfaceFieldsPointAtTheirSceneObjects) {
    harness::GameHarness h(3);
    h.loadGame();
    GameInterface& gi = h.interface();
    struct Field {
        platform::GameObject* bound;
        const char* name;
    };
    const Field fields[] = {
        {gi.fovSlider_object, "FovSlider"}, {gi.orthoSlider_object, "OrthoSlider"}, {gi.Player1, "btPlayer1"},
        {gi.Player2, "btPlayer2"},          {gi.Player3, "btPlayer3"},              {gi.Player4, "btPlayer4"},
        {gi.panelOptions, "PanelOptions"},  {gi.panelMensajes, "PanelMensajes"},    {gi.panelTokens, "PanelTokens"},
        {gi.timeSlider, "TimeSlider"},      {gi.powerSlider, "PowerSlider"},        {gi.btGameResult, "btResult"},
        {gi.btConfig, "btConfig"},          {gi.btFullScreen, "btFullScreen"},      {gi.btDice, "btDice"},
        {gi.btTokens, "btTokens"},          {gi.token1, "btToken1"},                {gi.token2, "btToken2"},
        {gi.token3, "btToken3"},            {gi.token4, "btToken4"},
    };
    for (const Field& f : fields) {
        ASSERT_TRUE(f.bound) << f.name;
        EXPECT_EQ(f.bound->name(), f.name);
    }
    const platform::Toggle* toggles[] = {gi.optAutoTurn, gi.optTiempo, gi.optMusicOff, gi.optEffectsOff};
    const char* toggleNames[] = {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(toggles[k]) << toggleNames[k];
        EXPECT_EQ(toggles[k]->gameObject().name(), toggleNames[k]);
    }
    ASSERT_TRUE(gi.music);
    EXPECT_TRUE(gi.messageLine) << "the message panel holds the line's label";
    for (platform::Text* line : {h.rounds().result1, h.rounds().result2, h.rounds().result3, h.rounds().result4})
        EXPECT_TRUE(line);
}

TEST(GameSceneWiring, PanelsOpenAndCloseThroughTheirButtons) {
    harness::GameHarness h(3);
    h.seat({{YELLOW, true, "Ana"}, {BLUE, true, "Bruno"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    GameInterface& gi = h.interface();

    struct Case {
        const char* open;
        const char* close;
        const char* panel;
    };
    for (Case c : {Case{"btConfig", "btCloseOptions", "PanelOptions"}, Case{"btPlayer2", "btClosePlayer", "PanelPlayer"}}) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(h.click(c.open));
        EXPECT_TRUE(gi.windowOver);
        h.step(0.6);
        auto* panel = h.scene().find(c.panel)->getComponent<platform::UiRect>();
        const platform::Rect shown = panel->canvasRect();
        const platform::Rect screen = h.scene().find("MainCanvas")->getComponent<platform::Canvas>()->canvasRect();
        EXPECT_TRUE(screen.contains(shown.center())) << "the panel slid onto the screen";
        ASSERT_TRUE(h.click(c.close));
        EXPECT_FALSE(gi.windowOver);
        h.step(0.6);
        EXPECT_FALSE(screen.contains(panel->canvasRect().center())) << "and off it again";
    }
    // The seat panel names the seat it was opened for.
    ASSERT_TRUE(h.click("btPlayer2"));
    EXPECT_EQ(h.label("lbLeaveName"), "Bruno");
}

}  // namespace
