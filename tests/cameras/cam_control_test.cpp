/*
 * Drives taps, settings and sliders through the camera director and checks which virtual camera
 * goes live, where the markers land and what the lenses and the catalogue hold. An accepted tap
 * places a marker on the tapped board point, turns a close-up camera live and flips zoomcount,
 * which picks the pair for the next tap. Tests that expect taps to be accepted first call
 * startOpeningRoll(), and in 3D they call settle() between taps, because a running blend swallows
 * them. The slider tests set a value and then call the director's update themselves or through the
 * interface handler.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cameras/zoom_scene.h"

namespace camtest {
namespace {

using Names = std::vector<std::string>;

// Board taps well away from the row of interface elements.
constexpr Vec2 kTapA{640, 300};
constexpr Vec2 kTapB{420, 260};
constexpr Vec2 kTapC{900, 330};

void expectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Angles compared modulo 360.
void expectAngles(Vec3 got, Vec3 want) {
    // The difference is folded to the shorter way round: 359.99 against 0 gives 359.99, then 0.01,
    // which passes.
    for (auto [g, w] : {std::pair{got.x, want.x}, {got.y, want.y}, {got.z, want.z}}) {
        float d = std::fmod(std::abs(g - w), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 0.05f) << "got " << got.x << "," << got.y << "," << got.z;
    }
}

using ZoomTest = ZoomScene;

// zoomcount goes 0, 1, 0, 1 over the three taps. A tap that finds 0 takes the first camera and
// marker, one that finds 1 takes the second, so the third tap reuses the first pair.
TEST_F(ZoomTest, AcceptedTapsIn3DAlternateTheClosePairAndPutItsMarkerOnTheTappedSpot) {
    startOpeningRoll();
    ASSERT_TRUE(cam->IsInitiated());
    struct Step {
        Vec2 at;
        const char* camera;
        GameObject* marker;
        int countAfter;
    };
    for (const Step& s : {Step{kTapA, "FakeCam3D_1", marker1, 1}, Step{kTapB, "FakeCam3D_2", marker2, 0},
                          Step{kTapC, "FakeCam3D_1", marker1, 1}}) {
        SCOPED_TRACE(s.camera);
        // Worked out before the tap, while the view the finger points through is still the live
        // one.
        const Vec3 want = boardPointAt(s.at);
        tap(s.at);
        EXPECT_EQ(liveCams(), Names{s.camera});
        expectNear(s.marker->transform().position(), want);
        EXPECT_EQ(cam->zoomcount, s.countAfter);
        EXPECT_EQ(cam->lastPointerEvent.x, s.at.x);
        // Lets the blend end; in 3D the next tap would otherwise be ignored and the alternation
        // would stop.
        settle();
    }
}

TEST_F(ZoomTest, AcceptedTapsIn2DAlternateTooAndLeaveTheMarkersTurnedAsTheyWere) {
    startOpeningRoll();
    SaveData::gameMode = "2D";
    // Autoturn on and a seat on turn are what turn the marker in 3D. Setting both here shows that
    // the 2D view leaves it alone.
    setPref("key_opt_autoturn", 1);
    rounds->playerIndex = BLUE;
    // A heading of 45 matches none of the side headings in the 3D cases, so any turn the director
    // made would show.
    const platform::Quat turned = platform::Quat::euler(0, 45, 0);
    marker1->transform().setRotation(turned);
    marker2->transform().setRotation(turned);
    struct Step {
        Vec2 at;
        const char* camera;
        GameObject* marker;
        int countAfter;
    };
    for (const Step& s : {Step{kTapA, "FakeCam2D_1", marker1, 1}, Step{kTapB, "FakeCam2D_2", marker2, 0},
                          Step{kTapC, "FakeCam2D_1", marker1, 1}}) {
        SCOPED_TRACE(s.camera);
        const Vec3 want = boardPointAt(s.at);
        tap(s.at);
        EXPECT_EQ(liveCams(), Names{s.camera});
        expectNear(s.marker->transform().position(), want);
        expectAngles(s.marker->transform().eulerAngles(), {0, 45, 0});
        expectAngles(vcam(s.camera)->gameObject().transform().eulerAngles(), {90, 90, 0});
        // The close-up lens is the catalogue's 2D size.
        EXPECT_FLOAT_EQ(vcam(s.camera)->orthographicSize, 2.5f);
        EXPECT_EQ(cam->zoomcount, s.countAfter);
        settle();
    }
}

TEST_F(ZoomTest, MarkerAndCloseUpIn3DFaceTheSideOfTheSeatOnTurnOrTheDefaultSide) {
    struct Case {
        int autoturn;
        int seat;           // seat on turn; -1 for none
        int defaultSide;    // chosen on the player panel
        float markerHeading;
        float cameraHeading;  // -1: the camera keeps its own turn (no seat to look from)
    };
    // With autoturn on (1 or 2) the seat on turn decides: green gives 270 though the default is
    // yellow. With autoturn off the default side decides: green is on turn, yet blue's 90 is used.
    // With no seat on turn the marker still takes the default side, while the camera is not turned
    // at all.
    const Case cases[] = {
        {1, GREEN, YELLOW, 270, 270}, {1, RED, YELLOW, 0, 0},      {2, BLUE, YELLOW, 90, 90},
        {0, GREEN, BLUE, 90, 90},     {1, -1, RED, 0, -1},         {0, -1, GREEN, 270, -1},
    };
    startOpeningRoll();
    for (const Case& c : cases) {
        SCOPED_TRACE("autoturn " + std::to_string(c.autoturn) + " seat " + std::to_string(c.seat));
        setPref("key_opt_autoturn", c.autoturn);
        cam->changePlayerView(c.defaultSide);
        settle();
        rounds->playerIndex = c.seat;
        // Sends each case's tap to the first pair; left alone, the count would send every other
        // case to FakeCam3D_2 and marker2.
        cam->zoomcount = 0;
        // A starting turn that no seat produces, so a camera left alone (10, 20) can be told from
        // one that was turned (pitch 30 and the seat's heading).
        vcam("FakeCam3D_1")->gameObject().transform().setEulerAngles({10, 20, 0});
        tap(kTapA);
        ASSERT_EQ(liveCams(), Names{"FakeCam3D_1"});
        expectAngles(marker1->transform().eulerAngles(), {0, c.markerHeading, 0});
        Vec3 camTurn = vcam("FakeCam3D_1")->gameObject().transform().eulerAngles();
        if (c.cameraHeading < 0)
            expectAngles(camTurn, {10, 20, 0});
        else
            expectAngles(camTurn, {30, c.cameraHeading, 0});
        settle();
    }
}

TEST_F(ZoomTest, TapsOverTheListedInterfaceElementsAreNotBoardTaps) {
    startOpeningRoll();
    const Vec3 before = marker1->transform().position();
    for (const char* name : kListedElements) {
        SCOPED_TRACE(name);
        const Vec2 at = centreOf(*canvas->findChild(name));
        ASSERT_TRUE(rayMeetsBoard(at));  // the board lies behind the element
        tap(at);
        EXPECT_EQ(liveCams(), Names{"camYellow"});
        EXPECT_EQ(cam->zoomcount, 0);
        expectNear(marker1->transform().position(), before);
    }
}

TEST_F(ZoomTest, TapsOverOtherInterfaceElementsStillReachTheBoard) {
    startOpeningRoll();
    struct Case {
        GameObject* over;
        const char* camera;
    };
    // The throw button is not listed; the overlay's panel shares a listed name but is not on the game's canvas.
    for (const Case& c : {Case{throwButton, "FakeCam3D_1"}, Case{overlayPanel, "FakeCam3D_2"}}) {
        SCOPED_TRACE(c.over->name());
        const Vec2 at = centreOf(*c.over);
        // Proves that the tap does land on an interface element; without this the case would pass
        // as a plain board tap.
        ASSERT_FALSE(platform::uiHitTest(*rt.scene(), at).empty());
        const Vec3 want = boardPointAt(at);
        tap(at);
        EXPECT_EQ(liveCams(), Names{c.camera});
        // The count after the tap names the marker just used: 1 means marker1, 0 means marker2.
        expectNear((cam->zoomcount == 1 ? marker1 : marker2)->transform().position(), want);
        settle();
    }
}

TEST_F(ZoomTest, TapsOnADieOrATokenOrOffTheBoardNeverMoveTheCloseUp) {
    startOpeningRoll();
    const Vec3 spot = boardPointAt(kTapA);
    struct Case {
        const char* what;
        GameObject* lift;  // placed over the tapped spot
        bool boardAway;
    };
    for (const Case& c : {Case{"die", die, false}, Case{"token", token, false}, Case{"no board", nullptr, true}}) {
        SCOPED_TRACE(c.what);
        for (const char* mode : {"3D", "2D"}) {
            SCOPED_TRACE(mode);
            SaveData::gameMode = mode;
            // Raised a little above the tapped point, so the object stands between the finger and
            // the board.
            if (c.lift) c.lift->transform().setPosition(spot + Vec3{0, 0.3f, 0});
            board->setActive(!c.boardAway);
            cam->SetDefaultCam();
            settle();
            // Read instead of written out, because the default camera differs between the two
            // modes.
            const std::string live = liveCams().at(0);
            tap(kTapA);
            EXPECT_EQ(liveCams(), Names{live});
            EXPECT_EQ(cam->zoomcount, 0);
            // No tap in the loop is accepted, so the marker must still be at the origin in every
            // round.
            expectNear(marker1->transform().position(), {});
            // Moved far off so that it cannot block the taps of the next case.
            if (c.lift) c.lift->transform().setPosition({50, 0, 50});
            board->setActive(true);
        }
    }
    // The same spot, with nothing in the way, is a board tap.
    tap(kTapA);
    // The loop left the mode at 2D and the count at 0, hence the first 2D camera.
    EXPECT_EQ(liveCams(), Names{"FakeCam2D_1"});
}

// A token that leaves the spot as it takes the press (it leaves home, or its highlight shrinks): the board under
// the finger shows by the time taps are looked at, yet the press was the token's.
struct StepsAsideWhenPressed : platform::Component {
    void onPointerDown() override { gameObject().transform().setPosition({-50, 0, 50}); }
};

TEST_F(ZoomTest, APressATokenTookIsNoBoardTapEvenWhenTheTokenLeavesTheSpot) {
    startOpeningRoll();
    token->addComponent<StepsAsideWhenPressed>();
    const Vec3 spot = boardPointAt(kTapA);
    for (const char* mode : {"3D", "2D"}) {
        SCOPED_TRACE(mode);
        SaveData::gameMode = mode;
        cam->SetDefaultCam();
        settle();
        // Put back in each round, since the press handler threw the token far away in the round
        // before.
        token->transform().setPosition(spot + Vec3{0, 0.3f, 0});
        const std::string live = liveCams().at(0);
        tap(kTapA);
        // If the press had not reached the token, the unchanged camera below would prove nothing
        // about presses that a token takes.
        ASSERT_EQ(token->transform().position().x, -50) << "the token took the press";
        EXPECT_EQ(liveCams(), Names{live});
        EXPECT_EQ(cam->zoomcount, 0);
    }
}

TEST_F(ZoomTest, TapsAreIgnoredBeforeTheOpeningRollChoosesAThrowerAndWhileAPanelIsOpen) {
    tap(kTapA);
    EXPECT_EQ(liveCams(), Names{"camYellow"});
    EXPECT_FALSE(cam->IsInitiated());

    startOpeningRoll();
    // The opening roll has begun, so the open window is now the only thing that holds the tap
    // back.
    interf->windowOver = true;
    tap(kTapA);
    EXPECT_EQ(liveCams(), Names{"camYellow"});
    EXPECT_EQ(cam->zoomcount, 0);

    interf->windowOver = false;
    tap(kTapA);
    EXPECT_EQ(liveCams(), Names{"FakeCam3D_1"});
    settle();
    // Only the frame the pointer went down counts: holding and releasing later is no new tap.
    platform::Input::queuePointerDown(kTapB);
    rt.frame(kFrame);
    settle();
    // The press already took the count from 1 to 0 and made FakeCam3D_2 live. Had the hold or the
    // release counted as another tap, the count would be 1 and FakeCam3D_1 live.
    platform::Input::queuePointerUp(kTapB);
    rt.frame(kFrame);
    EXPECT_EQ(cam->zoomcount, 0);
    EXPECT_EQ(liveCams(), Names{"FakeCam3D_2"});
}

TEST_F(ZoomTest, In3DATapDuringACameraBlendIsIgnoredButNotIn2D) {
    startOpeningRoll();
    tap(kTapA);
    ASSERT_EQ(liveCams(), Names{"FakeCam3D_1"});
    ASSERT_TRUE(brain->isBlending());
    const Vec3 before = marker2->transform().position();
    // Comes while the first close-up is still blending in, so count, camera and second marker all
    // stay as they were.
    tap(kTapB);
    EXPECT_EQ(liveCams(), Names{"FakeCam3D_1"});
    EXPECT_EQ(cam->zoomcount, 1);
    expectNear(marker2->transform().position(), before);

    SaveData::gameMode = "2D";
    ASSERT_TRUE(brain->isBlending());
    // The same blend is still running, but in 2D the tap is accepted. The count of 1 left by the
    // 3D tap leads to the second 2D camera, so both modes share one count.
    tap(kTapB);
    EXPECT_EQ(liveCams(), Names{"FakeCam2D_2"});
    EXPECT_EQ(cam->zoomcount, 0);

    SaveData::gameMode = "3D";
    settle();
    tap(kTapC);
    EXPECT_EQ(liveCams(), Names{"FakeCam3D_1"});
}

TEST_F(ZoomTest, FieldOfViewSliderChangesTheLiveCloseUpAndThePerspectiveZoomEntries) {
    interf->cam = cam;  // the options panel's handler applies through the director
    cam->SetCamByName("FakeCam3D_1");
    fovSlider->setValue(35);
    interf->OnFovSliderValueChange();
    EXPECT_FLOAT_EQ(vcam("FakeCam3D_1")->fieldOfView, 35);
    for (int i = 0; i < CamManager::NUMCAMS; ++i) {
        SCOPED_TRACE(kCamNames[i]);
        // Entries 14 and 15 also hold a field of view, 20, but the slider must leave it; the
        // remaining entries hold 0.
        const bool perspectiveZoom = i == 12 || i == 13 || i == 16;
        const float untouched = (i == 14 || i == 15) ? 20.0f : 0.0f;
        EXPECT_FLOAT_EQ(cam->camList[i].fov, perspectiveZoom ? 35.0f : untouched);
    }
    EXPECT_FLOAT_EQ(cam->GetFov(), 35);
    // The follow camera picks the new value up when it is selected later.
    cam->setFollowCam("R1");
    ASSERT_EQ(liveCams(), Names{"followSide"});
    EXPECT_FLOAT_EQ(vcam("followSide")->fieldOfView, 35);

    // A camera that is not a close-up keeps its lens; the setting still waits in the catalogue.
    cam->SetCamByName("camRed");
    fovSlider->setValue(50);
    interf->OnFovSliderValueChange();
    EXPECT_FLOAT_EQ(vcam("camRed")->fieldOfView, 47);
    // The 50 set while camRed was live went into the catalogue only, and reaches a lens when a
    // close-up is selected.
    cam->SetCamByName("FakeCam3D_2");
    EXPECT_FLOAT_EQ(vcam("FakeCam3D_2")->fieldOfView, 50);

    // The slider's range bounds what reaches the lens.
    fovSlider->setValue(500);
    cam->UpdateCamFov();
    EXPECT_FLOAT_EQ(vcam("FakeCam3D_2")->fieldOfView, 60);
    EXPECT_FLOAT_EQ(cam->camList[16].fov, 60);
}

TEST_F(ZoomTest, OrthographicSizeSliderChangesOnlyTheAdjustable2DCloseUps) {
    // followTop is live here on purpose: it is orthographic, yet its size of 2 is not the slider's
    // to change, neither on the lens nor in the catalogue.
    cam->SetCamByName("followTop");
    ASSERT_FLOAT_EQ(vcam("followTop")->orthographicSize, 2.0f);
    orthoSlider->setValue(4);
    cam->UpdateCamOrtho();
    EXPECT_FLOAT_EQ(vcam("followTop")->orthographicSize, 2.0f);
    for (int i = 0; i < CamManager::NUMCAMS; ++i) {
        SCOPED_TRACE(kCamNames[i]);
        float want = 0;
        if (i >= 4 && i <= 7) want = 6;
        if (i == 14 || i == 15) want = 4;
        if (i == 17 || i == 18) want = 2;
        EXPECT_FLOAT_EQ(cam->camList[i].ortosize, want);
    }
    // A later tap in the 2D view zooms with the new size.
    startOpeningRoll();
    SaveData::gameMode = "2D";
    tap(kTapA);
    ASSERT_EQ(liveCams(), Names{"FakeCam2D_1"});
    EXPECT_FLOAT_EQ(vcam("FakeCam2D_1")->orthographicSize, 4.0f);
    // While a 2D close-up is live the lens follows the slider at once; the range bounds it.
    orthoSlider->setValue(0.2f);
    // 0.2 lies below the slider's range and arrives as 1, both on the live lens and in what
    // GetOrtoGraphicSize() answers.
    cam->UpdateCamOrtho();
    EXPECT_FLOAT_EQ(vcam("FakeCam2D_1")->orthographicSize, 1.0f);
    EXPECT_FLOAT_EQ(cam->GetOrtoGraphicSize(), 1.0f);
}

TEST_F(ZoomTest, HeightSliderRaisesTheSideCamerasAndThe3DCloseUpsTogether) {
    // Sideways and depth offsets are given values of their own, so a handler that replaced the
    // whole offset instead of its height would be caught.
    for (auto* v : vcams) v->followOffset = {1.5f, 5, -2};
    cam->SetCamByName("camGreen");
    height->setValue(8);
    cam->UpdateCamHeading();
    for (int i = 0; i < CamManager::NUMCAMS; ++i) {
        SCOPED_TRACE(kCamNames[i]);
        // The four side cameras and the two 3D close-ups move together whether live or not; the
        // live camGreen is one of them, so it adds no exception here.
        const bool raised = i <= 3 || i == 12 || i == 13;
        const Vec3 off = vcams[i]->followOffset;
        EXPECT_FLOAT_EQ(off.y, raised ? 8.0f : 5.0f);
        EXPECT_FLOAT_EQ(off.x, 1.5f);
        EXPECT_FLOAT_EQ(off.z, -2);
    }
    // The live camera follows the slider even when it is not one the slider is meant for.
    cam->SetCamByName("followSide");
    // followSide is raised only because it is live. camTopRed, neither live nor in the group,
    // keeps 5, while camBlue follows to 4 as part of the group.
    height->setValue(4);
    cam->UpdateCamHeading();
    EXPECT_FLOAT_EQ(vcam("followSide")->followOffset.y, 4);
    EXPECT_FLOAT_EQ(vcam("camTopRed")->followOffset.y, 5);
    EXPECT_FLOAT_EQ(vcam("camBlue")->followOffset.y, 4);
}

TEST_F(ZoomTest, SlidersThatAreMissingChangeNothing) {
    for (const char* n : {"Slider", "FovSlider", "OrthoSlider"}) rt.scene()->destroy(*rt.scene()->find(n));
    rt.frame(kFrame);
    cam->SetCamByName("FakeCam3D_1");
    for (auto* v : vcams) v->followOffset = {0, 5, 0};
    // With their sliders gone the three updates must leave everything as it stands: the height of
    // 5 set just above, the close-up's field of view of 20 and the catalogue's 2D size of 2.5.
    cam->UpdateCamHeading();
    cam->UpdateCamFov();
    cam->UpdateCamOrtho();
    EXPECT_FLOAT_EQ(vcam("FakeCam3D_1")->followOffset.y, 5);
    EXPECT_FLOAT_EQ(vcam("FakeCam3D_1")->fieldOfView, 20);
    EXPECT_FLOAT_EQ(cam->camList[14].ortosize, 2.5f);
}

}  // namespace
}  // namespace camtest
