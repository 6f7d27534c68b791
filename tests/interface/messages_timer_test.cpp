/*
 * Drives a live interface scene through its message line, stored options, turn timer and seat
 * indicators, and checks what shows. A scene test calls a method of interf and then reads the
 * panels, sliders, tweens or rollers it should have changed. Time moves in two ways: steps() calls
 * the interface's fixedUpdate alone, so only the countdown advances, while run() plays game time.
 * The QualityLevel tests need no scene; they work on the preferences and on the device's global
 * level, which they reset once they have changed it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/interface_scene.h"
#include "platform/device.h"
#include "shell/stored_keys.h"
#include "support/test_store.h"

namespace interftest {
namespace {

class Messages : public InterfaceScene {};

TEST_F(Messages, StartUpShowsTheStartingMessageWithBarsButtonsAndResultsHidden) {
    EXPECT_EQ(messageLine->text, "Starting...");
    EXPECT_EQ(interf->messageLog, std::vector<std::string>{"Starting..."});
    EXPECT_TRUE(interf->panelMensajes->activeSelf());
    for (GameObject* o : {interf->btDice, interf->powerSlider, interf->timeSlider, interf->panelTokens,
                          interf->btGameResult})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_FALSE(interactable(interf->btConfig));
    EXPECT_FALSE(interactable(interf->btFullScreen));
    EXPECT_EQ(interf->timer_mode, TIMER_VOID);
    EXPECT_EQ(interf->rounds, rounds);
    EXPECT_EQ(interf->engine, engine);
    EXPECT_EQ(interf->cam, cam);
    EXPECT_EQ(interf->timeS, interf->timeSlider->getComponent<platform::Slider>());
    EXPECT_GE(dice->disables, 1);
}

TEST_F(Messages, EveryShownTextIsLoggedAndObservedInOrderAndCanBeRepeated) {
    std::vector<std::string> seen;
    GameInterface::onMessageShown = [&](const std::string& m) { seen.push_back(m); };
    interf->sayMessage("P1 moves", false);
    interf->sayMessage("%s%n {0}", false);  // shown as it stands
    // A repeat counts as a newly shown text: it is observed and logged again, not just redrawn.
    interf->repeatMessage();
    EXPECT_EQ(seen, (std::vector<std::string>{"P1 moves", "%s%n {0}", "%s%n {0}"}));
    EXPECT_EQ(messageLine->text, "%s%n {0}");
    EXPECT_EQ(interf->messageLog.size(), 4u);  // the starting message first

    interf->messageOFF();
    EXPECT_FALSE(interf->panelMensajes->activeSelf());
    EXPECT_EQ(messageLine->text, "");
    interf->sayMessage("again", false);
    EXPECT_TRUE(interf->panelMensajes->activeSelf());
    EXPECT_EQ(messageLine->text, "again");
    EXPECT_TRUE(tweenOf("PanelMensajes")->isPlaying());
}

TEST_F(Messages, WithoutAMessageLineOnlyThePanelShows) {
    interf->messageOFF();
    // Only the interface's own pointer is cleared. Without it sayMessage still opens the panel but
    // records nothing, so lastMessage and the log keep the starting message.
    interf->messageLine = nullptr;
    interf->sayMessage("lost", false);
    EXPECT_TRUE(interf->panelMensajes->activeSelf());
    EXPECT_EQ(interf->lastMessage, "Starting...");
    EXPECT_EQ(interf->messageLog.back(), "Starting...");
}

TEST_F(Messages, RepeatBeforeAnyMessageShowsAnEmptyLine) {
    interf->lastMessage.clear();
    messageLine->setText("something");
    interf->repeatMessage();
    EXPECT_EQ(messageLine->text, "");
}

// ---- Options read at start-up -----------------------------------------------------------------------------

class StoredOptions : public InterfaceScene {
    void configurePrefs() override {
        // The options do not share one rule for being on: 2 switches this toggle on, whereas the
        // time limit below needs exactly 1.
        prefs().setInt("key_opt_autoturn", 2);
        prefs().setInt("key_opt_timelimit", 2);  // only 1 is on
        prefs().setInt("key_opt_musicoff", 1);
        prefs().setInt("key_opt_effectsoff", 1);
        prefs().setInt("key_opt_quality", 1);
    }
};

TEST_F(StoredOptions, TogglesFollowTheStoredValuesAndMusicStaysOff) {
    EXPECT_TRUE(interf->optAutoTurn->isOn());
    EXPECT_FALSE(interf->optTiempo->isOn());
    EXPECT_TRUE(interf->optMusicOff->isOn());
    EXPECT_TRUE(interf->optEffectsOff->isOn());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(platform::Device::qualityLevel(), 1);  // "High"

    prefs().setInt("key_opt_musicoff", 0);
    interf->UpdateMusic();
    EXPECT_TRUE(music->isPlaying());
    run(0.5);
    // Taken after half a second of play; a restart would drop the position back towards 0 and fail
    // the comparison.
    const double played = music->playbackTime();
    interf->UpdateMusic();  // playing music is not restarted
    EXPECT_GE(music->playbackTime(), played);
}

TEST(QualityLevel, StoredValueMapsToTheNamedLevelAndUnknownValuesToTheFirst) {
    struct Case {
        int stored;
        const char* level;
    };
    // The result is an index into the device's list of names. Values outside the known 0 to 2, on
    // either side, take index 0 instead of reading past the list.
    for (Case c : {Case{0, "Ultra"}, Case{1, "High"}, Case{2, "Low"}, Case{3, "Ultra"}, Case{-1, "Ultra"}}) {
        const int level = GameInterface::qualityLevelFor(c.stored);
        EXPECT_EQ(platform::Device::qualityNames()[level], c.level) << c.stored;
    }
    EXPECT_EQ(GameInterface::qualityLevelFor(3), 0);
}

TEST(QualityLevel, TheDevicesLevelStandsInForTheUnchosenDefaultOnly) {
    testsupport::TestStore store("quality");
    platform::Device::setStartingQualityLevel(2);   // a software renderer was found
    struct Case {
        int stored;
        bool chosen;
        int value;
    };
    // Only an unchosen 0 is replaced, here by the device's 2; once chosen it stays 0. An unchosen
    // 1 or 2 stands, and 3 comes back as 3, because qualityValue does not check the range;
    // qualityLevelFor does that.
    for (Case c : {Case{0, false, 2}, Case{0, true, 0}, Case{1, false, 1}, Case{2, false, 2}, Case{3, false, 3}}) {
        platform::prefs().setInt("key_opt_quality", c.stored);
        platform::prefs().setInt("key_opt_quality_chosen", c.chosen ? 1 : 0);
        EXPECT_EQ(StoredPrefs::qualityValue(), c.value) << c.stored << " chosen " << c.chosen;
    }
    // The last case left 3 stored and the chosen flag at 0, so chooseQuality must write both the
    // value and the flag for these checks to hold.
    StoredPrefs::chooseQuality(0);
    EXPECT_EQ(platform::prefs().getInt("key_opt_quality_chosen"), 1);
    EXPECT_EQ(StoredPrefs::qualityValue(), 0) << "a chosen Ultra stays Ultra";
    platform::Device::reset();
}

TEST(QualityLevel, AnUnchosenLevelFollowsTheRendererTheWindowFindsAfterTheSceneLoaded) {
    // A scene loads (and puts the stored quality in force) before the window has found its renderer.
    testsupport::TestStore store("quality-follow");
    platform::Device::reset();
    struct Case {
        int stored;
        bool chosen;
        int inForce;   // once a software renderer is found
    };
    // The stored quality is applied before the device reports level 2. Only the unchosen 0 then
    // moves to 2; a chosen 0 and a stored 1 keep their level, and the unknown 7 counts as 0.
    for (Case c : {Case{0, false, 2}, Case{0, true, 0}, Case{1, false, 1}, Case{1, true, 1}, Case{7, true, 0}}) {
        // Without a reset for each case, the level 2 from the previous case would already be there
        // when applyQuality runs, and a late discovery would not be tested.
        platform::Device::reset();
        platform::prefs().setInt("key_opt_quality", c.stored);
        platform::prefs().setInt("key_opt_quality_chosen", c.chosen ? 1 : 0);
        StoredPrefs::applyQuality();
        platform::Device::setStartingQualityLevel(2);
        EXPECT_EQ(platform::Device::qualityLevel(), c.inForce) << c.stored << " chosen " << c.chosen;
    }
    platform::Device::reset();
}

// ---- Turn timer -------------------------------------------------------------------------------------------

class Timer : public InterfaceScene {
protected:
    static constexpr float kStep = platform::Runtime::kFixedStep;
    // Calls the interface directly, without running a frame. One step is 1/120 s, so 240 steps
    // make two seconds.
    void steps(int n) {
        for (int i = 0; i < n; ++i) interf->fixedUpdate(kStep);
    }
    // The two bars run opposite ways: this one falls from 1 to 0 as time is used up, the power bar
    // climbs from 0 to 1.
    float timeBar() const { return interf->timeS->value(); }
    float powerBar() const { return interf->powerS->value(); }
};

TEST_F(Timer, ModesShowTheirBarAndLength) {
    struct Case {
        timerMode mode;
        bool timeShown, powerShown;
        float length;
    };
    for (Case c : {Case{TIMER_POWER, false, true, 1}, Case{TIMER_ROUND, true, false, 30},
                   Case{TIMER_DICE, true, false, 10}}) {
        interf->enableTimer(c.mode);
        EXPECT_EQ(interf->timer_mode, c.mode);
        EXPECT_EQ(interf->timeSlider->activeSelf(), c.timeShown) << c.mode;
        EXPECT_EQ(interf->powerSlider->activeSelf(), c.powerShown) << c.mode;
        EXPECT_FLOAT_EQ(interf->timer_time, c.length);
        EXPECT_EQ(interf->timer_count, 0);
        if (c.timeShown) {
            EXPECT_EQ(timeBar(), 1);
        }
        if (c.powerShown) {
            EXPECT_EQ(powerBar(), 0);
        }
        // Lets a tenth of a second pass so the count is no longer 0; the next enableTimer, the
        // void one included, has to clear it.
        steps(12);
    }
    // A void timer is a stop.
    interf->enableTimer(TIMER_VOID);
    EXPECT_EQ(interf->timer_mode, TIMER_VOID);
    EXPECT_EQ(interf->timer_count, 0);
    EXPECT_FALSE(interf->timeSlider->activeSelf());
    EXPECT_FALSE(interf->powerSlider->activeSelf());
    EXPECT_FLOAT_EQ(interf->timer_time, 10);  // unchanged
}

TEST_F(Timer, DiceCountdownThrowsForTheSeatOnTurnOneStepAfterTheBarReachedZero) {
    seatUp({{YELLOW, false}, {RED, false}}, RED);
    interf->enableTimer(TIMER_DICE);
    int n = 0;
    // The cap, nearly 17 seconds of steps, ends the loop if the bar never falls, so the test fails
    // instead of hanging.
    while (timeBar() > 0 && n < 2000) {
        steps(1);
        ++n;
    }
    // Ten seconds of fixed steps (give or take the rounding of the count) bring the bar to 0 ...
    EXPECT_NEAR(n * kStep, 10.0f, 2 * kStep);
    EXPECT_EQ(rollers[RED]->throws, 0);
    EXPECT_EQ(interf->timer_mode, TIMER_DICE);
    // ... and the next step finds it there and throws.
    steps(1);
    EXPECT_EQ(rollers[RED]->throws, 1);
    EXPECT_EQ(rollers[YELLOW]->throws, 0);
    EXPECT_EQ(interf->timer_mode, TIMER_VOID);
    EXPECT_FALSE(interf->timeSlider->activeSelf());
    // The throw has set the timer to void, so steps well past another ten seconds bring no second
    // throw.
    steps(2000);
    EXPECT_EQ(rollers[RED]->throws, 1);
}

TEST_F(Timer, RunsOnGameTimeThroughTheFrameLoop) {
    seatUp({{YELLOW, false}, {BLUE, false}}, BLUE);
    interf->enableTimer(TIMER_DICE);
    run(9.9);
    EXPECT_EQ(rollers[BLUE]->throws, 0);
    run(0.2);
    EXPECT_EQ(rollers[BLUE]->throws, 1);
}

TEST_F(Timer, ChoiceCountdownPlaysTheBotsMoveForTheHuman) {
    seatUp({{YELLOW, false}, {BLUE, false}}, YELLOW);
    rounds->players[YELLOW]->playerStatus = INGAME;
    // A token on square 10 and a 3 on the dice lead to 13, so the outcome does not depend on how
    // the bot ranks moves.
    tok(0).setupToken(10);
    engine->currentDice = 3;
    interf->enableTimer(TIMER_ROUND);
    // 29.9 s is about 3588 steps, just short of the 30 s round; the 24 or so that follow take it
    // to about 30.1 s, where the timer expires.
    steps(int(29.9f / kStep));
    EXPECT_EQ(tok(0).ipath, 10);  // not yet
    EXPECT_EQ(interf->timer_mode, TIMER_ROUND);
    steps(int(0.2f / kStep));
    EXPECT_EQ(interf->timer_mode, TIMER_VOID);
    EXPECT_EQ(tok(0).ipath, 13);  // the bot's choice, the only token in play, walks three squares
}

TEST_F(Timer, ACoveringPanelFreezesTheCountdownAndClosingItResumes) {
    seatUp({{YELLOW, false}, {BLUE, false}}, YELLOW);
    interf->enableTimer(TIMER_DICE);
    steps(240);  // two seconds
    const float frozen = timeBar();
    EXPECT_NEAR(frozen, 0.8f, 1e-3);
    interf->OnbtConfigClick();
    EXPECT_TRUE(interf->windowOver);
    steps(2400);  // twenty seconds under the panel
    // Compared exactly: nothing is counted under the panel, so not even rounding may move the bar.
    EXPECT_EQ(timeBar(), frozen);
    EXPECT_EQ(rollers[YELLOW]->throws, 0);
    interf->OnbtExitOptionsClick();
    EXPECT_FALSE(interf->windowOver);
    steps(1);
    EXPECT_LT(timeBar(), frozen);
    // A single step takes kStep / 10 off the bar, about 0.0008, so none of the twenty seconds
    // under the panel is made up after closing.
    EXPECT_NEAR(timeBar(), frozen - kStep / 10, 1e-4);
}

TEST_F(Timer, PowerBarFillsInASecondThenVibratesEveryStepUntilTheThrow) {
    seatUp({{YELLOW, false}, {BLUE, false}}, YELLOW);
    interf->btDiceDown();
    EXPECT_EQ(interf->timer_mode, TIMER_POWER);
    steps(60);
    EXPECT_NEAR(powerBar(), 0.5f, 1e-3);
    EXPECT_EQ(platform::Device::vibrationCount(), 0);
    // Starts at 60 to include the steps already taken, so n * kStep is the whole filling time.
    int n = 60;
    while (powerBar() < 1 && n < 200) {
        steps(1);
        ++n;
    }
    EXPECT_NEAR(n * kStep, 1.0f, 2 * kStep);
    EXPECT_EQ(platform::Device::vibrationCount(), 0);
    // The step that fills the bar does not vibrate; the one after it finds the bar full and does,
    // and from then on each step adds one.
    steps(1);
    const long first = platform::Device::vibrationCount();
    EXPECT_EQ(first, 1);
    steps(50);
    EXPECT_EQ(platform::Device::vibrationCount(), first + 50);
    EXPECT_EQ(interf->timer_mode, TIMER_POWER);  // never runs out
    EXPECT_EQ(rollers[YELLOW]->throws, 0);
    interf->btDiceUp();
    EXPECT_EQ(rollers[YELLOW]->throws, 1);
}

TEST_F(Timer, ReleasingTheThrowButtonOutsideTheGameThrowsNothingAndTheBarRunsOn) {
    seatUp({{YELLOW, false}, {BLUE, false}}, YELLOW);
    for (GamePhase phase : {LOAD, ENDGAME}) {
        rounds->Fase = phase;
        interf->btDiceDown();
        steps(30);
        interf->btDiceUp();
        steps(30);
        EXPECT_EQ(rollers[YELLOW]->throws, 0) << phase;
        EXPECT_EQ(interf->timer_mode, TIMER_POWER);
        // Each press restarts the bar at 0, and 30 steps before plus 30 after the release make
        // half a second. A value of 0.5 shows that the ignored release neither stopped nor reset
        // it.
        EXPECT_NEAR(powerBar(), 0.5f, 1e-3);
    }
    rounds->Fase = FIRSTGAME;
    // No new press is needed: the power timer still runs from the last pass of the loop, so a
    // release in a playing phase throws.
    interf->btDiceUp();
    EXPECT_EQ(rollers[YELLOW]->throws, 1);
}

// ---- Seat indicators --------------------------------------------------------------------------------------

class Seats : public InterfaceScene {};

TEST_F(Seats, ActiveSeatButtonsFollowOnlySeatsInGame) {
    seatUp({{YELLOW, false}, {BLUE, true}, {RED, false}, {GREEN, false}}, YELLOW);
    rounds->players[BLUE]->playerStatus = SKIPTURN;
    rounds->players[RED]->playerStatus = FINISH;
    for (auto* b : seatButtons) b->interactable = false;
    interf->EnableActivePlayersButtons(true);
    EXPECT_TRUE(seatButtons[YELLOW]->interactable);
    EXPECT_FALSE(seatButtons[BLUE]->interactable);
    EXPECT_FALSE(seatButtons[RED]->interactable);
    EXPECT_TRUE(seatButtons[GREEN]->interactable);

    // A hidden seat is not touched by any of the three.
    seatButtons[GREEN]->gameObject().setActive(false);
    interf->DisablePlayersButtons();
    EXPECT_FALSE(seatButtons[YELLOW]->interactable);
    EXPECT_TRUE(seatButtons[GREEN]->interactable);
    seatButtons[GREEN]->gameObject().setActive(true);
    interf->enablePlayerButton(false, 9);  // any other index is the fourth seat
    EXPECT_FALSE(seatButtons[GREEN]->interactable);
    // Red has finished, yet its button goes on: this call goes by the index alone and does not
    // look at the player's status as EnableActivePlayersButtons does.
    interf->enablePlayerButton(true, 2);
    EXPECT_TRUE(seatButtons[RED]->interactable);
}

TEST_F(Seats, OneBlinkAtATimeAndAnIndexOutOfRangeStopsThemAll) {
    seatUp({{YELLOW, false}, {BLUE, false}, {RED, false}, {GREEN, false}}, YELLOW);
    // Indexes start at 0 and label names at 1, so index 1 blinks PlayerName2.
    interf->setBlink(1);
    run(0.1);
    EXPECT_TRUE(tweenOf("PlayerName2")->isPlaying());
    interf->setBlink(3);
    EXPECT_FALSE(tweenOf("PlayerName2")->isPlaying());
    EXPECT_TRUE(tweenOf("PlayerName4")->isPlaying());
    interf->setBlink(5);
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(tweenOf("PlayerName" + std::to_string(k))->isPlaying()) << k;
    // A hidden label does not blink.
    scene().find("PlayerName1")->setActive(false);
    interf->setBlink(0);
    EXPECT_FALSE(tweenOf("PlayerName1")->isPlaying());
}

TEST_F(Seats, NamesGoToTheirLabelAndAnyOtherColourToTheFourth) {
    interf->updateName(BLUE, "Núria");
    interf->updateName(Colors(7), "Peña");
    EXPECT_EQ(text("PlayerName2"), "Núria");
    EXPECT_EQ(text("PlayerName4"), "Peña");
    EXPECT_EQ(text("PlayerName1"), "");
}

TEST_F(Seats, GenericPauseRestoresSmoothBlendsAfterItsTime) {
    // Starts from Cut, so the later EaseInOut must come from the pause. The checks at 0.9 s and
    // 1.1 s lie on either side of its one second.
    brain->setDefaultBlend(platform::BlendStyle::Cut);
    platform::startSequence(interf->genericPause(1.0f));
    run(0.9);
    EXPECT_EQ(brain->defaultBlendStyle(), platform::BlendStyle::Cut);
    run(0.2);
    EXPECT_EQ(brain->defaultBlendStyle(), platform::BlendStyle::EaseInOut);
}

}  // namespace
}  // namespace interftest
