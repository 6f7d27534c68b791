#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "cameras/camera_scene.h"

namespace camtest {
namespace {

using Calls = std::vector<std::string>;
using Values = std::vector<std::pair<int, int>>;

class DiceTest : public CameraScene {
protected:
    bool physicalDice() const override { return true; }
    // The base set-up has to run first, because rounds and dice are used right after it. Putting
    // the dice away gives each test a start with no die out.
    void SetUp() override {
        CameraScene::SetUp();
        rounds->Fase = FIRSTGAME;  // values go to the recording opening roll
        dice->DisableAll();
    }
    // Brings out the die of the seat, makes it the seat on turn and returns its roller.
    DiceRoller& bringOut(Colors c, bool bot = false) {
        // The colour doubles as the index of the seat, its die and its roller, so the die brought
        // out belongs to the player on turn.
        rounds->playerIndex = c;
        rounds->players[c]->playerIsBot = bot;
        dice->enableDiceAction(c);
        return *rollers[c];
    }
    // Five simulated seconds are meant to outlast a whole throw, including the delivery of its
    // value. Value checks placed before this would look at a die still rolling.
    void settle(double seconds = 5.0) { rt.advance(seconds); }
    bool rolling(Colors c) const { return dieObjects[c]->getComponent<platform::RollableDie>()->isRolling(); }
};

TEST_F(DiceTest, BroughtOutDieStandsAtItsSpotWithARandomHeading) {
    for (int c : {YELLOW, BLUE, RED, GREEN}) {
        SCOPED_TRACE(c);
        std::set<int> headings;
        for (int k = 0; k < 5; ++k) {
            // The heading is put back to 0 before each round, so the one read afterwards comes
            // from enableDiceAction and not from the round before.
            dieObjects[c]->transform().setLocalEulerAngles({0, 0, 90});
            dice->enableDiceAction(Colors(c));
            const auto& t = dieObjects[c]->transform();
            EXPECT_EQ(t.localPosition(), Board::diceThrowPos[c]);
            Vec3 e = t.localEulerAngles();
            EXPECT_NEAR(e.x, 0, 0.01);
            EXPECT_NEAR(e.z, 90, 0.01);
            // Headings are cut to whole degrees, so two random ones may fall together by chance.
            // Asking for four different ones out of five leaves room for one such coincidence.
            headings.insert(int(e.y));
            EXPECT_TRUE(dieObjects[c]->activeSelf());
            EXPECT_TRUE(rollers[c]->isClickable);
            EXPECT_TRUE(dieObjects[c]->getComponent<platform::DieBody>()->inWorld());
        }
        EXPECT_GE(headings.size(), 4u);
    }
    dice->DisableAll();
    dice->enableDiceAction(Colors(6));  // any other value is the yellow die
    EXPECT_TRUE(dieObjects[YELLOW]->activeSelf());
    EXPECT_FALSE(dieObjects[GREEN]->activeSelf());
    EXPECT_EQ(dice->getDicePosition(YELLOW), dieObjects[YELLOW]->transform().position());
}

TEST_F(DiceTest, DisableAllPutsEveryDieAwayWithoutDelivering) {
    for (int c = 0; c < 4; ++c) dice->enableDiceAction(Colors(c));
    dice->DisableAll();
    for (int c = 0; c < 4; ++c) EXPECT_FALSE(dieObjects[c]->activeSelf());
    // A hidden die must also leave the physics world, or it could still be hit or go on rolling
    // unseen.
    EXPECT_EQ(rt.scene()->system<platform::DiceWorld>().bodyCount(), 0);
    // One more second gives a late delivery the time to show up before the list is checked.
    settle(1.0);
    EXPECT_TRUE(firstGame->values.empty());
}

TEST_F(DiceTest, ThrownDieDeliversItsValueOnceToTheRoundManager) {
    DiceRoller& r = bringOut(BLUE);
    // The forced value must be set before the throw, since it applies to the next one.
    platform::DiceDebug::forceNextValue(4);
    rounds->lanzar();
    EXPECT_FALSE(r.valueSent);
    EXPECT_FALSE(interf->btDice->activeSelf());
    EXPECT_TRUE(rolling(BLUE));
    settle();
    EXPECT_EQ(firstGame->values, (Values{{4, BLUE}}));
    EXPECT_TRUE(r.valueSent);
    EXPECT_FALSE(r.isClickable);
    // The exact list also proves the order: the buttons go off with the throw and come back only
    // once the roll is over.
    EXPECT_EQ(interf->calls, (Calls{"buttons off", "buttons on"}));
    // A repeated end-of-roll report of the same throw delivers nothing.
    dieObjects[BLUE]->getComponent<platform::RollableDie>()->reportRollEnd(4);
    EXPECT_EQ(firstGame->values.size(), 1u);
    // In the main game the value goes to the engine instead (none here), never to the opening roll.
    // A new throw forgets the kit's result of the last one as soon as it begins.
    auto* roll = dieObjects[BLUE]->getComponent<platform::RollableDie>();
    // Without a result left from the first throw, finding 0 after the next one would prove
    // nothing.
    ASSERT_EQ(roll->lastResult(), 4);
    rounds->Fase = MAINGAME;
    dice->enableDiceAction(BLUE);
    r.lanzar();
    EXPECT_EQ(roll->lastResult(), 0);
    settle();
    EXPECT_EQ(firstGame->values.size(), 1u);
    // The flag is set even though the opening roll got nothing, so it means the throw is finished,
    // whoever the value was for.
    EXPECT_TRUE(r.valueSent);
}

// The colour reported comes from the roller's word, not from the seat: the green die is thrown
// each time. The match is exact and case-sensitive, so "Blue", an unknown word and an empty one
// all end as yellow.
TEST_F(DiceTest, ColourWordDecidesTheColourReported) {
    struct Case {
        const char* word;
        Colors want;
    };
    DiceRoller& r = bringOut(GREEN);
    int k = 0;
    for (const Case& c : {Case{"blue", BLUE}, Case{"red", RED}, Case{"green", GREEN}, Case{"yellow", YELLOW},
                          Case{"", YELLOW}, Case{"Blue", YELLOW}, Case{"amarillo", YELLOW}}) {
        SCOPED_TRACE(c.word);
        r.color = c.word;
        dice->enableDiceAction(GREEN);
        // The seven cases throw 1, 2, 3, 4, 5, 6 and 1 again, so neighbouring throws differ and a
        // stale value would be noticed.
        platform::DiceDebug::forceNextValue(1 + k % 6);
        r.lanzar();
        settle();
        // The list must grow by exactly one per throw; the assertion also keeps back() from being
        // read on an empty list.
        ASSERT_EQ(firstGame->values.size(), size_t(k + 1));
        EXPECT_EQ(firstGame->values.back(), std::make_pair(1 + k % 6, int(c.want)));
        ++k;
    }
}

TEST_F(DiceTest, ThrowWithoutThePowerBarUsesARandomForceInRange) {
    DiceRoller& r = bringOut(RED, true);
    std::vector<float> forces;
    // No time passes between these throws, so only the force and direction chosen at the start of
    // each are looked at, not where the die lands.
    for (int k = 0; k < 40; ++k) {
        r.lanzar();
        forces.push_back(r.force);
        EXPECT_NEAR(r.vthrow.magnitude(), 1.0f, 1e-4);
    }
    auto [lo, hi] = std::minmax_element(forces.begin(), forces.end());
    EXPECT_GE(*lo, 6.0f);
    EXPECT_LT(*hi, 16.0f);
    // The range is 10 wide, so forty draws spreading over more than half of it rule out a constant
    // or nearly constant force.
    EXPECT_GT(*hi - *lo, 5.0f);
    EXPECT_EQ(std::count(interf->calls.begin(), interf->calls.end(), "stop timer"), 0);
    Vec3 toTarget = (target->transform().position() - dieObjects[RED]->transform().position()).normalized();
    // Both vectors have length 1, so the dot product is the cosine of the angle between them:
    // above 0.9 means less than about 26 degrees off the target.
    EXPECT_GT(dot(r.vthrow, toTarget), 0.9f);
}

TEST_F(DiceTest, ThrowWithThePowerBarShownTakesItsForceAndStopsTheTimer) {
    struct Case {
        float bar, force;
    };
    DiceRoller& r = bringOut(BLUE);
    // The force is 6 plus 10 times the bar: 0.5 gives 11, an empty bar 6 and a full one 16. The
    // full bar reaches 16, which the random force stays below.
    for (const Case& c : {Case{0.5f, 11.0f}, Case{0.0f, 6.0f}, Case{1.0f, 16.0f}}) {
        SCOPED_TRACE(c.bar);
        interf->calls.clear();
        interf->powerSlider->setActive(true);
        interf->powerS->setValue(c.bar);
        r.lanzar();
        EXPECT_FLOAT_EQ(r.force, c.force);
        EXPECT_EQ(interf->calls, (Calls{"buttons off", "stop timer"}));
    }
}

TEST_F(DiceTest, PressChargesThePowerBarAndReleaseThrows) {
    DiceRoller& r = bringOut(YELLOW);
    ASSERT_TRUE(platform::Input::press(*dieObjects[YELLOW]));
    // Pressing only starts the timer. The "buttons off" call belongs to the throw, so it must not
    // be in the list yet.
    EXPECT_EQ(interf->calls, Calls{"timer 3"});
    EXPECT_FALSE(interf->btDice->activeSelf());
    ASSERT_TRUE(platform::Input::release(*dieObjects[YELLOW]));
    EXPECT_TRUE(rolling(YELLOW));
    EXPECT_FALSE(r.valueSent);
}

TEST_F(DiceTest, PressesAreIgnoredWhenTheDieMayNotBeTouched) {
    struct Case {
        const char* why;
        bool bot, clickable, window;
    };
    // Each case has exactly one obstacle, so a press let through points at the one check that
    // failed.
    for (const Case& c : {Case{"bot on turn", true, true, false}, Case{"not clickable", false, false, false},
                          Case{"window open", false, true, true}}) {
        SCOPED_TRACE(c.why);
        interf->calls.clear();
        DiceRoller& r = bringOut(BLUE, c.bot);
        // Set by hand as a marker: a throw clears this flag, so finding it still true shows that
        // none was begun.
        r.valueSent = true;
        r.isClickable = c.clickable;
        interf->windowOver = c.window;
        platform::Input::touch(*dieObjects[BLUE]);
        EXPECT_TRUE(interf->calls.empty());
        EXPECT_FALSE(rolling(BLUE));
        EXPECT_TRUE(r.valueSent);
        // The window is closed again so that it does not also block the next case.
        interf->windowOver = false;
    }
}

TEST_F(DiceTest, RollingDieMayBePressedAgainOnlyWhenForced) {
    DiceRoller& r = bringOut(GREEN);
    platform::DiceDebug::forceNextValue(2);
    r.lanzar();
    // A tenth of a second leaves the die in mid-roll, which the assertion confirms before the
    // press is tried.
    rt.advance(0.1);
    ASSERT_TRUE(rolling(GREEN));
    interf->calls.clear();
    platform::Input::touch(*dieObjects[GREEN]);
    EXPECT_TRUE(interf->calls.empty());

    // This flag lifts the ban on touching a rolling die, so the touch below starts a second throw
    // over the first.
    r._force = true;
    platform::DiceDebug::forceNextValue(5);
    platform::Input::touch(*dieObjects[GREEN]);
    EXPECT_EQ(interf->calls, (Calls{"timer 3", "buttons off"}));
    settle();
    // The roll that was thrown again never ends on its own; only the second throw delivers.
    EXPECT_EQ(firstGame->values, (Values{{5, GREEN}}));
}

TEST_F(DiceTest, ThrowKeepsANonZoomCameraAndTheValueBringsTheAfterThrowCamera) {
    setPref("key_opt_autoturn", 1);
    DiceRoller& r = bringOut(BLUE);
    // A camera that is not a zoom one stays live during the throw. The change to the seat's own
    // camera comes only with the value.
    cam->SetCamByName("camTopRed");
    r.lanzar();
    EXPECT_EQ(liveCams(), std::vector<std::string>{"camTopRed"});
    settle();
    EXPECT_EQ(liveCams(), std::vector<std::string>{"camBlue"});
}

TEST_F(DiceTest, ThrowFromAZoomCameraSwitchesToTheThrowCameraOnTheDie) {
    setPref("key_opt_autoturn", 1);
    DiceRoller& r = bringOut(RED);
    cam->SetCamByName("FakeCam3D_1");
    r.lanzar();
    EXPECT_EQ(liveCams(), std::vector<std::string>{"camLaunchRed"});
    // The throw camera must look at the very die that was thrown, not just be the one of the right
    // colour.
    EXPECT_EQ(vcam("camLaunchRed")->lookAt, dieObjects[RED]);
}

TEST_F(DiceTest, CollisionSoundPlaysUnlessEffectsAreOff) {
    for (int off : {0, 1}) {
        SCOPED_TRACE(off);
        setPref("key_opt_effectsoff", off);
        DiceRoller& r = bringOut(YELLOW);
        r.lanzar();
        bool played = false;
        auto* source = dieObjects[YELLOW]->getComponent<platform::AudioSource>();
        for (int f = 0; f < 300; ++f) {
            rt.frame(platform::Runtime::kHeadlessFrame);
            // The sound may start and end between two checks, so it is looked for after each frame
            // and remembered once heard.
            played = played || source->isPlaying();
        }
        EXPECT_EQ(played, off == 0);
    }
}

// The die itself rolls to an end and has a result, but the roller has no face reader set and so
// delivers nothing. A reader component on the same object is not enough.
TEST_F(DiceTest, DieWithoutAFaceReaderNeverDelivers) {
    GameObject& d = rt.scene()->createObject("diceOdd");
    d.transform().setLocalPosition(Board::diceThrowPos[RED]);
    d.addComponent<platform::DieBody>();
    auto& roll = d.addComponent<platform::RollableDie>();
    d.addComponent<platform::DieFaceReader>();
    auto& bare = d.addComponent<DiceRoller>();  // the scene forgot to set its face reader
    rounds->playerIndex = RED;
    bare.lanzar();
    EXPECT_TRUE(roll.isRolling());
    settle();
    EXPECT_FALSE(roll.isRolling());
    EXPECT_GT(roll.lastResult(), 0);
    EXPECT_FALSE(bare.valueSent);
    EXPECT_TRUE(firstGame->values.empty());
}

}  // namespace
}  // namespace camtest
