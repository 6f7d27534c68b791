// The interface of the built game scene is wired: its scene fields point at the scene's controls, and the
// controls reach the handlers named after them.

#include <gtest/gtest.h>

#include <string>

#include "cameras/cam_manager.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "shell/save_data.h"
#include "support/harness.h"

namespace {

using namespace CompleteProject;

// A bound field is not enough here: the name of the object it points at is compared too, so two
// fields swapped with each other, such as token1 bound to btToken2, fail as surely as an empty
// one.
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
    // The ASSERT has to come first, as the next check reads the name through the pointer; it also
    // ends the test at the first empty field.
    for (const Field& f : fields) {
        ASSERT_TRUE(f.bound) << f.name;
        EXPECT_EQ(f.bound->name(), f.name);
    }
    const platform::Toggle* toggles[] = {gi.optAutoTurn, gi.optTiempo, gi.optMusicOff, gi.optEffectsOff};
    const char* toggleNames[] = {"optAutoTurn", "optTiempo", "optMusicOff", "optEffectsOff"};
    // The two arrays above run in parallel and 4 is their common length, so another toggle needs
    // an entry in both and a higher bound here.
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(toggles[k]) << toggleNames[k];
        EXPECT_EQ(toggles[k]->gameObject().name(), toggleNames[k]);
    }
    ASSERT_TRUE(gi.music);
    ASSERT_TRUE(gi.messageLine) << "the message panel holds the line's label";
    EXPECT_EQ(gi.messageLine->gameObject().name(), "MessageText") << "not a caption of a button on the panel";
    // These four result labels are fields of the round manager, not of the interface, but they are
    // bound by the same scene.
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
    // Both cases run in one game, one after the other, so each has to leave its panel closed
    // before the next one opens.
    for (Case c : {Case{"btConfig", "btCloseOptions", "PanelOptions"}, Case{"btPlayer2", "btClosePlayer", "PanelPlayer"}}) {
        SCOPED_TRACE(c.open);
        ASSERT_TRUE(h.click(c.open));
        EXPECT_TRUE(gi.windowOver);
        // The flag changes at the click itself, whereas the panel needs time to travel; hence
        // windowOver is read at once and the position only after 0.6 seconds.
        h.step(0.6);
        auto* panel = h.scene().find(c.panel)->getComponent<platform::UiRect>();
        const platform::Rect shown = panel->canvasRect();
        const platform::Rect screen = h.scene().find("MainCanvas")->getComponent<platform::Canvas>()->canvasRect();
        // Only the centre is tested, so a panel that reaches past an edge of the screen still
        // counts as shown.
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

// Each control of the built scene reaches the handler named after it: a control left unwired would show no effect.
TEST(GameSceneWiring, EveryControlReachesItsHandler) {
    // The steps below share one match and build on each other. A panel left open or a camera
    // changed early affects what follows, and the surrender and the exit come last because they
    // end the match and leave the scene.
    harness::GameHarness h(3);
    h.seat({{YELLOW, false, "Ana"}, {BLUE, false, "Bruno"}});
    h.loadGame();
    h.startGame(YELLOW);
    h.frames(2);
    GameInterface& gi = h.interface();
    CamManager& cams = h.cams();
    platform::Scene& s = h.scene();
    // Gives an empty name when no camera is live, so a comparison fails with a message instead of
    // reading through a null pointer.
    auto liveName = [&] { return cams.GetCineCam() ? cams.GetCineCam()->gameObject().name() : std::string(); };

    // Message line: a tap shows the last message again; its close button hides the panel.
    const std::size_t shown = gi.messageLog.size();
    ASSERT_TRUE(h.click("PanelMensajes"));
    // An ASSERT, because back() on the next line needs a log that is not empty.
    ASSERT_EQ(gi.messageLog.size(), shown + 1);
    EXPECT_EQ(gi.messageLog.back(), gi.lastMessage);
    ASSERT_TRUE(h.click("btMessageOff"));
    EXPECT_FALSE(gi.panelMensajes->activeSelf());

    // Token buttons.
    ASSERT_TRUE(h.click("btTokens"));
    EXPECT_TRUE(gi.showTokenButtons);
    EXPECT_TRUE(gi.panelTokens->activeSelf());
    ASSERT_TRUE(h.click("btToken2"));
    // Button numbers start at 1 and tokensIdx at 0, so btToken2 stands for entry 1; the selection
    // holds the value of that entry, not the number of the button.
    EXPECT_EQ(gi.selected_token_index, gi.tokensIdx[1]);

    // Throw button: the press starts the power bar, the release throws.
    ASSERT_TRUE(gi.btDice->activeSelf());
    // Press and release are sent apart, with ten frames between them, so that the timer mode can
    // be read while the button is held.
    ASSERT_TRUE(platform::ui::press(s, "btDice"));
    EXPECT_EQ(gi.timer_mode, TIMER_POWER);
    h.frames(10);
    ASSERT_TRUE(platform::ui::release(s, "btDice"));
    EXPECT_EQ(gi.timer_mode, TIMER_VOID) << "the throw read the bar";

    // Reset view.
    cams.SetCamByName("camTopRed");
    // The camera was moved to another view by name, which gives the button something to reset.
    ASSERT_TRUE(h.click("btFullScreen"));
    EXPECT_EQ(cams.GetCurrentCamIndex(), cams.default3DCamIndex);

    // Options: the height slider with see-through drag, then a close-up's lens slider.
    auto* optionsBackground = gi.panelOptions->getComponent<platform::Graphic>();
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(platform::ui::setSliderValue(s, "Slider", 9.0f));
    EXPECT_FLOAT_EQ(cams.GetCineCam()->followOffset.y, 9.0f);
    ASSERT_TRUE(platform::ui::press(s, "Slider"));
    EXPECT_FLOAT_EQ(optionsBackground->opacity(), GameInterface::kDragOpacity);
    ASSERT_TRUE(platform::ui::release(s, "Slider"));
    EXPECT_FLOAT_EQ(optionsBackground->opacity(), 1.0f);
    ASSERT_TRUE(h.click("btCloseOptions"));
    // The camera is changed while the options are closed, so the panel opens with this camera live
    // and the lens slider works on its field of view.
    cams.SetCamByName("FakeCam3D_1");
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(platform::ui::setSliderValue(s, "FovSlider", 33.0f));
    EXPECT_FLOAT_EQ(cams.GetCineCam()->fieldOfView, 33.0f);
    ASSERT_TRUE(platform::ui::press(s, "FovSlider"));
    EXPECT_FLOAT_EQ(optionsBackground->opacity(), GameInterface::kDragOpacity);
    ASSERT_TRUE(platform::ui::release(s, "FovSlider"));
    EXPECT_FLOAT_EQ(optionsBackground->opacity(), 1.0f);

    // Views and apply.
    ASSERT_TRUE(h.click("btView2D"));
    // The options were still open from the lens slider. A view button sets the mode and closes
    // them as well, which is why btConfig is clicked again before each later step in them.
    EXPECT_EQ(SaveData::gameMode, "2D");
    EXPECT_FALSE(gi.windowOver);
    cams.SetCamByName("FakeCam2D_1");
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(platform::ui::setSliderValue(s, "OrthoSlider", 4.0f));
    EXPECT_FLOAT_EQ(cams.GetCineCam()->orthographicSize, 4.0f);
    ASSERT_TRUE(h.click("btView3D"));
    EXPECT_EQ(SaveData::gameMode, "3D");
    ASSERT_TRUE(h.click("btConfig"));
    ASSERT_TRUE(h.click("btApply"));
    // Only the presence of the key is checked, so the result does not depend on how the toggle
    // stands.
    EXPECT_TRUE(h.prefs().hasKey("key_opt_autoturn"));
    EXPECT_FALSE(gi.windowOver);

    // Seat panel: each seat button names its own seat; watch from a seat's side, then surrender one.
    ASSERT_TRUE(h.click("btPlayer1"));
    EXPECT_EQ(gi.playerLeaveIdx, 0);
    ASSERT_TRUE(h.click("btClosePlayer"));
    ASSERT_TRUE(h.click("btPlayer2"));
    EXPECT_EQ(gi.playerLeaveIdx, 1);
    ASSERT_TRUE(h.click("btSwitchView"));
    // Switching the view closes the seat panel by itself, so no btClosePlayer is needed before the
    // next click on a seat.
    EXPECT_FALSE(gi.windowOver);
    EXPECT_EQ(liveName(), "camBlue");
    ASSERT_TRUE(h.click("btPlayer2"));
    ASSERT_TRUE(h.click("btSurrender"));
    ASSERT_TRUE(h.click("btConfirmYes"));
    // Only two seats take part, so one giving up ends the match; the wait is bounded, and a match
    // that goes on fails here.
    ASSERT_TRUE(h.runUntil([&] { return h.rounds().Fase == ENDGAME; }, 10));
    h.frames(2);
    EXPECT_TRUE(gi.windowOver) << "the results opened";

    // Results: closed and opened again with their button; exit leaves for the menu.
    ASSERT_TRUE(h.click("btCloseResults"));
    EXPECT_FALSE(gi.windowOver);
    ASSERT_TRUE(h.click("btResult"));
    EXPECT_TRUE(gi.windowOver);
    ASSERT_TRUE(h.click("btExit"));
    h.step(0.5);
    // The scene is asked for anew: the reference s was taken from the game scene, which the exit
    // has replaced.
    EXPECT_EQ(h.scene().name(), "brevalomenu");
}

}  // namespace
