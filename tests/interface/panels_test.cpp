/*
 * Opens, uses and closes the interface's panels and checks the state each leaves behind. The
 * panels share windowOver and the icons: opening one over a game in play sets the flag and
 * switches the icons off, and closing it undoes both. Changed toggles reach the preferences
 * through Apply and are dropped by a plain close, while the camera sliders act at once on the live
 * camera. Many tests start from playing() and then change the phase, the view or the camera before
 * they click.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "interface/interface_scene.h"
#include "support/kill_loop.h"

namespace interftest {
namespace {

class Panels : public InterfaceScene {
protected:
    // enableIcons leaves hidden objects alone, and the throw button and token panel start hidden,
    // so they are made active before the last call. Green is not seated, which leaves one place
    // unused.
    void playing() {
        seatUp({{YELLOW, false}, {BLUE, false}, {RED, true}}, YELLOW);
        for (int c : {YELLOW, BLUE, RED}) rounds->players[c]->playerStatus = INGAME;
        interf->btTokens->setActive(true);
        interf->btDice->setActive(true);
        interf->panelTokens->setActive(true);
        interf->enableIcons(true);
    }
};

TEST_F(Panels, IconsSwitchTogetherButHiddenOnesAndSeatsAfterTheEndStay) {
    playing();
    interf->token3->setActive(false);
    // The hidden token is made interactable by hand, so that enableIcons(false) would visibly
    // change it if it did not skip hidden objects.
    interf->token3->getComponent<platform::Button>()->interactable = true;
    interf->enableIcons(false);
    for (GameObject* o : {interf->btConfig, interf->btFullScreen, interf->btTokens, interf->btDice, interf->token1})
        EXPECT_FALSE(interactable(o)) << o->name();
    EXPECT_TRUE(interactable(interf->token3));  // hidden: left alone
    EXPECT_FALSE(seatButtons[YELLOW]->interactable);
    // After the end of the game the general buttons may come back but the seat buttons may not, so
    // one call gives two results.
    rounds->Fase = ENDGAME;
    interf->enableIcons(true);
    EXPECT_TRUE(interactable(interf->btConfig));
    EXPECT_FALSE(seatButtons[YELLOW]->interactable);
}

TEST_F(Panels, ClosingOptionsWithoutApplyStoresNothingAndReopeningShowsTheStoredStates) {
    playing();
    interf->OnbtConfigClick();
    EXPECT_TRUE(interf->windowOver);
    EXPECT_TRUE(tweenOf("PanelOptions")->isPlaying());
    EXPECT_FALSE(interactable(interf->btConfig));
    interf->optTiempo->setIsOn(true);
    interf->optMusicOff->setIsOn(true);
    interf->OnbtExitOptionsClick();
    EXPECT_FALSE(interf->windowOver);
    EXPECT_TRUE(interactable(interf->btConfig));
    EXPECT_FALSE(prefs().hasKey("key_opt_timelimit") && prefs().getInt("key_opt_timelimit") == 1);
    // Opening reads the stored options again, which drops toggles that were changed but not
    // applied.
    interf->OnbtConfigClick();
    EXPECT_FALSE(interf->optTiempo->isOn());
    EXPECT_FALSE(interf->optMusicOff->isOn());
}

TEST_F(Panels, ApplyStoresEveryToggleAndSilencesTheMusic) {
    playing();
    // Required first: silence after Apply would prove nothing if no music had been playing.
    ASSERT_TRUE(music->isPlaying());
    interf->OnbtConfigClick();
    interf->optAutoTurn->setIsOn(true);
    interf->optTiempo->setIsOn(true);
    interf->optMusicOff->setIsOn(true);
    // Apply has to write an option that is off too, as a stored 0, so the key must exist
    // afterwards.
    interf->optEffectsOff->setIsOn(false);
    interf->OnbtApplyClick();
    EXPECT_EQ(prefs().getInt("key_opt_autoturn"), 1);
    EXPECT_EQ(prefs().getInt("key_opt_timelimit"), 1);
    EXPECT_EQ(prefs().getInt("key_opt_musicoff"), 1);
    EXPECT_TRUE(prefs().hasKey("key_opt_effectsoff"));
    EXPECT_EQ(prefs().getInt("key_opt_effectsoff"), 0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(interf->windowOver);
}

TEST_F(Panels, ApplyKilledAtAnyMomentLeavesTheFourOptionsAllOldOrAllNew) {
    playing();
    interf->OnbtConfigClick();
    const std::filesystem::path dir = prefs().directory();
    const char* const keys[] = {"key_opt_autoturn", "key_opt_musicoff", "key_opt_effectsoff", "key_opt_timelimit"};
    int allOn = 0, allOff = 0;
    testsupport::killRepeatedly(
        150, std::chrono::milliseconds(25),
        [&](long i) {
            // Even passes set all four options and odd ones clear them, so a complete save adds up
            // to 4 or 0. A sum of 1 to 3 means that an apply was stored only in part.
            const bool on = i % 2 == 0;
            for (platform::Toggle* t : {interf->optAutoTurn, interf->optTiempo, interf->optMusicOff, interf->optEffectsOff})
                t->setIsOn(on);
            interf->OnbtApplyClick();
            // Apply closes the panel, so it is opened again for the next pass.
            interf->OnbtConfigClick();
        },
        [&](int round) {
            // A fresh Prefs on the same directory shows what the killed run left there, as the
            // next start would read it.
            platform::Prefs next(dir);
            EXPECT_TRUE(next.movedAside().empty()) << next.lastError();
            int on = 0;
            for (const char* k : keys) on += next.getInt(k);
            EXPECT_TRUE(on == 0 || on == 4) << "round " << round << ": " << on << " of the four options on";
            (on == 4 ? allOn : allOff)++;
        });
    EXPECT_GT(allOn, 0) << "the kills should land after some applies";
    // Both outcomes must have been seen, or the all-or-nothing check would pass without having met
    // two different saves.
    EXPECT_GT(allOff, 0);
}

TEST_F(Panels, SlidersByViewAndLiveCamera) {
    playing();
    // 3D with the side camera live: height adjustable from its follow offset, field of view shown but inert.
    cam->SetDefaultCam();
    // These two conditions make the height adjustable: a heading above 0 marks a side camera, and
    // no zoom means it is not a close-up.
    ASSERT_GT(cam->GetCurrentCamHeading(), 0);
    ASSERT_FALSE(cam->getZoom());
    cam->GetCineCam()->followOffset.y = 4.5f;
    heightSlider->setRange(0, 10);
    interf->OnbtConfigClick();
    EXPECT_TRUE(heightSlider->interactable);
    EXPECT_FLOAT_EQ(heightSlider->value(), 4.5f);
    EXPECT_TRUE(fovSlider->gameObject().activeSelf());
    EXPECT_FALSE(orthoSlider->gameObject().activeSelf());
    EXPECT_FALSE(fovSlider->interactable);
    interf->OnbtExitOptionsClick();

    // 2D: height inert, field of view hidden, orthographic size shown.
    SaveData::gameMode = "2D";
    interf->OnbtConfigClick();
    EXPECT_FALSE(heightSlider->interactable);
    EXPECT_FALSE(fovSlider->gameObject().activeSelf());
    EXPECT_TRUE(orthoSlider->gameObject().activeSelf());
    EXPECT_FALSE(orthoSlider->interactable);
}

TEST_F(Panels, ACloseUpMakesItsLensSliderLiveWithTheCamerasValue) {
    playing();
    fovSlider->setRange(10, 90);
    orthoSlider->setRange(1, 10);
    struct Case {
        const char* mode;
        const char* camera;
        platform::Slider* live;
    };
    for (Case c : {Case{"3D", "FakeCam3D_1", fovSlider}, Case{"2D", "FakeCam2D_2", orthoSlider}}) {
        SCOPED_TRACE(c.camera);
        SaveData::gameMode = c.mode;
        cam->SetCamByName(c.camera);
        ASSERT_TRUE(cam->getZoom());
        // The expected value is read from the camera before the panel opens: field of view in 3D,
        // orthographic size in 2D.
        const float want = c.live == fovSlider ? cam->GetFov() : cam->GetOrtoGraphicSize();
        interf->OnbtConfigClick();
        EXPECT_TRUE(c.live->gameObject().activeSelf());
        EXPECT_TRUE(c.live->interactable);
        EXPECT_FLOAT_EQ(c.live->value(), want);
        EXPECT_FALSE(heightSlider->interactable) << "a close-up is not a side camera";
        interf->OnbtExitOptionsClick();
    }
}

TEST_F(Panels, EachCameraSliderAppliesThroughTheDirector) {
    playing();
    cam->SetCamByName("camBlue");
    heightSlider->setRange(0, 10);
    heightSlider->setValue(7.5f);
    // The test calls the handlers itself. They write to whichever camera is live, so each part
    // selects its camera first.
    interf->OnSliderValueChange();
    EXPECT_FLOAT_EQ(cam->GetCineCam()->followOffset.y, 7.5f);

    cam->SetCamByName("FakeCam3D_2");
    fovSlider->setValue(33);
    interf->OnFovSliderValueChange();
    EXPECT_FLOAT_EQ(cam->GetCineCam()->fieldOfView, 33);

    cam->SetCamByName("FakeCam2D_1");
    orthoSlider->setValue(4);
    interf->OnOrthoSliderValueChange();
    EXPECT_FLOAT_EQ(cam->GetCineCam()->orthographicSize, 4);
}

TEST_F(Panels, DraggingAnInteractableSliderSeesThroughThePanelBackgroundOnly) {
    auto* background = interf->panelOptions->getComponent<platform::Image>();
    heightSlider->interactable = true;
    // Holding the slider drops the panel background to a quarter of its opacity, so the board
    // shows behind it, and the release restores it. A slider that is not interactable leaves it at
    // 1.
    interf->OnSlideDown();
    EXPECT_FLOAT_EQ(background->opacity(), 0.25f);
    interf->OnSlideUp();
    EXPECT_FLOAT_EQ(background->opacity(), 1.0f);
    fovSlider->interactable = false;
    interf->OnFovSlideDown();
    EXPECT_FLOAT_EQ(background->opacity(), 1.0f);
}

TEST_F(Panels, TwoDimensionalViewCutsToAnOrthographicCameraAndThenBlendsSmoothlyAgain) {
    interf->OnView2DClick();
    EXPECT_EQ(SaveData::gameMode, "2D");
    EXPECT_TRUE(mainCamera->orthographic);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 6.0f);
    // Checked before run(), while the cut is still in force; after about a second smooth blends
    // return for later camera changes.
    EXPECT_EQ(brain->defaultBlendStyle(), platform::BlendStyle::Cut);
    EXPECT_FALSE(interf->windowOver);
    run(1.1);
    EXPECT_EQ(brain->defaultBlendStyle(), platform::BlendStyle::EaseInOut);
    interf->OnView3DClick();
    EXPECT_EQ(SaveData::gameMode, "3D");
    EXPECT_FALSE(mainCamera->orthographic);
}

TEST_F(Panels, TwoDimensionalViewBeforeAnySeatIsOnTurnKeepsTheLiveCamera) {
    cam->SetCamByName("camBlue");
    const int live = cam->GetCurrentCamIndex();
    // With -1 no seat is on turn, so the live camera stays. The view is 2D from here on, which is
    // why the full-screen button, pressed once seat 0 is on turn, goes to the 2D default.
    rounds->playerIndex = -1;
    interf->OnView2DClick();
    EXPECT_EQ(cam->GetCurrentCamIndex(), live);
    rounds->playerIndex = 0;
    interf->OnBtFullScreenClick();
    EXPECT_EQ(cam->GetCurrentCamIndex(), cam->default2DCamIndex);
}

TEST_F(Panels, SeatPanelNamesTheSeatInItsColourAndCoversTheBoardOnlyInPlay) {
    playing();
    // While the game is still loading, a click on a seat must not set windowOver.
    rounds->Fase = LOAD;
    interf->OnBtPlayerClick("blue");
    EXPECT_FALSE(interf->windowOver);
    rounds->Fase = MAINGAME;
    struct Case {
        const char* word;
        int seat;
    };
    for (Case c : {Case{"yellow", 0}, Case{"blue", 1}, Case{"red", 2}}) {
        interf->OnBtPlayerClick(c.word);
        EXPECT_EQ(interf->getPlayerLeaveIndex(), c.seat);
        EXPECT_EQ(leaveName->text, rounds->players[c.seat]->playerName);
        EXPECT_EQ(leaveName->color, GameInterface::nameColor(Colors(c.seat)));  // its colour, made to read on the panel
        EXPECT_TRUE(interf->windowOver);
        EXPECT_FALSE(interactable(interf->btConfig));
        interf->OnbtClosePlayerOptionsClick();
        EXPECT_FALSE(interf->windowOver);
        EXPECT_TRUE(interactable(interf->btConfig));
    }
    // An unknown word gives seat 3, even though nobody is seated there in this test.
    interf->OnBtPlayerClick("anything");
    EXPECT_EQ(interf->playerLeaveIdx, 3);
}

TEST_F(Panels, SurrenderOfTheLastButOneSeatEndsTheGameWithTheResultsOpen) {
    seatUp({{YELLOW, false}, {BLUE, false}}, YELLOW);
    for (int c : {YELLOW, BLUE}) rounds->players[c]->playerStatus = INGAME;
    interf->OnBtPlayerClick("blue");
    interf->OnbtSurrenderClick();
    run(4.0);
    EXPECT_EQ(rounds->Fase, ENDGAME);
    EXPECT_TRUE(interf->windowOver);
    // After four seconds the opening tween may still be playing or may have finished; either
    // counts as open.
    EXPECT_TRUE(tweenOf("PanelResults")->isPlaying() || tweenOf("PanelResults")->position("show") > 0);
    EXPECT_EQ(interf->resultTexts()[0], "PY");
}

TEST_F(Panels, GameEndFillsTheResultsAndFreezesTheGameControls) {
    playing();
    rounds->players[RED]->playerStatus = FINISH;
    rounds->players[RED]->gameResult = 1;
    rounds->players[BLUE]->playerStatus = FINISH;
    rounds->players[BLUE]->gameResult = 2;
    rounds->Fase = ENDGAME;
    // A running timer, a blinking label and a noted count of dice shut-offs give SetGameEnd
    // something visible to stop or raise.
    interf->enableTimer(TIMER_DICE);
    interf->setBlink(0);
    const int disables = dice->disables;
    interf->SetGameEnd();
    const auto lines = interf->resultTexts();
    EXPECT_EQ(lines[0], rounds->resultSeats()[0] ? rounds->resultSeats()[0]->playerName : "");
    // Only three seats play, so the fourth line has no player and shows dashes.
    EXPECT_EQ(lines[3], "---");
    for (int i = 0; i < 4; ++i)
        if (GamePlayer* p = rounds->resultSeats()[i]) {
            EXPECT_EQ(lines[i], p->playerName);
            EXPECT_EQ(resultLines[i]->color, GameInterface::nameColor(p->gameColor));
        }
    EXPECT_FALSE(interf->btTokens->activeSelf());
    EXPECT_FALSE(interf->btDice->activeSelf());
    EXPECT_EQ(interf->timer_mode, TIMER_VOID);
    EXPECT_FALSE(tweenOf("PlayerName1")->isPlaying());
    EXPECT_GT(dice->disables, disables);
    for (int c : {YELLOW, BLUE, RED}) EXPECT_FALSE(seatButtons[c]->interactable) << c;
    EXPECT_TRUE(interf->windowOver);
    EXPECT_FALSE(interf->btGameResult->activeSelf());

    // Closed, the results can be opened again with their button; the seats stay inert.
    interf->OnbtCloseResultsClick();
    EXPECT_FALSE(interf->windowOver);
    EXPECT_TRUE(interf->btGameResult->activeSelf());
    EXPECT_TRUE(interactable(interf->btConfig));
    for (int c : {YELLOW, BLUE, RED}) EXPECT_FALSE(seatButtons[c]->interactable) << c;
    // The test attaches the listener itself, so the click below travels through the button and
    // reopens the panel, which hides the button again.
    interf->btGameResult->getComponent<platform::Button>()->onClick.addListener([this] { interf->OnbtShowResultsClick(); });
    EXPECT_TRUE(platform::ui::click(scene(), "btResult"));
    EXPECT_TRUE(interf->windowOver);
    EXPECT_FALSE(interf->btGameResult->activeSelf());
}

TEST_F(Panels, ExitLeavesForTheMenu) {
    bool menuLoaded = false;
    // The menu scene is registered with a builder that only notes it was loaded; the run
    // afterwards gives the runtime frames in which to load it.
    rt.registerScene("brevalomenu", [&](platform::Scene&) { menuLoaded = true; });
    interf->OnExitButtonClick();
    run(0.1);
    EXPECT_TRUE(menuLoaded);
}

}  // namespace
}  // namespace interftest
