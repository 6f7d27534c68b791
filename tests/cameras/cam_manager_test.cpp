/*
 * Drives the camera director through a small scene and checks which virtual camera ends up live,
 * where it looks and how it is turned. What a call does depends on the view in SaveData::gameMode,
 * the key_opt_autoturn preference and sometimes the seat on turn; tests set these first, call the
 * director and read the result back through liveCams() and vcam(). With autoturn at 1 the seat
 * decides the side, otherwise the default side does, which is yellow until changePlayerView moves
 * it. Settings last from one call to the next inside a test, so the order of its lines matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cameras/camera_scene.h"

namespace camtest {
namespace {

using Names = std::vector<std::string>;

// Angles compared modulo 360.
void expectAngles(Vec3 got, Vec3 want) {
    // Taking the shorter way round the circle lets 359.98 match 0: the difference of 359.98
    // becomes 0.02, under the 0.05 limit. The fmod folds away whole turns, so -90 and 270 agree.
    for (auto [g, w] : {std::pair{got.x, want.x}, {got.y, want.y}, {got.z, want.z}}) {
        float d = std::fmod(std::abs(g - w), 360.0f);
        EXPECT_LT(std::min(d, 360.0f - d), 0.05f) << "got " << got.x << "," << got.y << "," << got.z;
    }
}

using CamManagerTest = CameraScene;

TEST_F(CamManagerTest, CatalogueIsBuiltBeforeTheInterfaceStarts) {
    // The probe starts at order -200 and notes then whether catalogue entry 0 has its object, so
    // the director, with a lower number, must have filled it by that time.
    EXPECT_TRUE(probe->catalogueReady);
    EXPECT_LT(cam->executionOrder(), -200);
}

TEST_F(CamManagerTest, CatalogueEntriesMatchTheirCamerasAndRoles) {
    struct Row {
        Colors color;
        bool ortho;
        float ortosize;
        bool zoom;
        float fov;
        bool adjustable;
        float heading;
        const char* follow;
    };
    // Row i belongs to kCamNames[i], so the order is part of the check. The throw cameras at 8 to
    // 11 run blue, red, green, yellow, unlike entries 0 to 7, so seat number plus 8 would give the
    // wrong one.
    const Row rows[CamManager::NUMCAMS] = {
        {YELLOW, false, 0, false, 0, true, 5, ""},    {BLUE, false, 0, false, 0, true, 5, ""},
        {RED, false, 0, false, 0, true, 5, ""},       {GREEN, false, 0, false, 0, true, 5, ""},
        {YELLOW, true, 6, false, 0, false, 0, ""},    {BLUE, true, 6, false, 0, false, 0, ""},
        {RED, true, 6, false, 0, false, 0, ""},       {GREEN, true, 6, false, 0, false, 0, ""},
        {BLUE, false, 0, false, 0, false, 0, ""},     {RED, false, 0, false, 0, false, 0, ""},
        {GREEN, false, 0, false, 0, false, 0, ""},    {YELLOW, false, 0, false, 0, false, 0, ""},
        {YELLOW, false, 0, true, 20, true, 5, ""},    {YELLOW, false, 0, true, 20, true, 5, ""},
        {YELLOW, true, 2.5f, true, 20, true, 0, ""},  {YELLOW, true, 2.5f, true, 20, true, 0, ""},
        {YELLOW, false, 0, true, 20, false, 0, "tablero"}, {YELLOW, true, 2, true, 0, false, 0, "tablero"},
        {YELLOW, true, 2, true, 0, false, 0, "tablero"},
    };
    for (int i = 0; i < CamManager::NUMCAMS; ++i) {
        SCOPED_TRACE(kCamNames[i]);
        const CamDefine& d = cam->camList[i];
        ASSERT_EQ(d.objeto, &vcams[i]->gameObject());
        EXPECT_EQ(d.color, rows[i].color);
        EXPECT_EQ(d.ortographic, rows[i].ortho);
        EXPECT_FLOAT_EQ(d.ortosize, rows[i].ortosize);
        EXPECT_EQ(d.zoom, rows[i].zoom);
        EXPECT_FLOAT_EQ(d.fov, rows[i].fov);
        EXPECT_EQ(d.adjustable, rows[i].adjustable);
        EXPECT_FLOAT_EQ(d.heading, rows[i].heading);
        EXPECT_EQ(d.follow, rows[i].follow);
    }
}

TEST_F(CamManagerTest, SelectionLeavesExactlyOneCameraLiveAndUnknownNamesNone) {
    cam->SetCamByName("camRed");
    EXPECT_EQ(liveCams(), Names{"camRed"});
    EXPECT_EQ(cam->GetCurrentCamIndex(), 2);
    EXPECT_EQ(cam->GetCineCam(), vcam("camRed"));
    EXPECT_FLOAT_EQ(cam->GetCurrentCamHeading(), 5.0f);

    // A name outside the catalogue still switches the old camera off. The index becomes -1, and
    // the getters must answer with neutral values instead of reading the catalogue at that index.
    cam->SetCamByName("camPurple");
    EXPECT_TRUE(liveCams().empty());
    EXPECT_EQ(cam->GetCurrentCamIndex(), -1);
    EXPECT_FALSE(cam->getZoom());
    EXPECT_FALSE(cam->GetOrtoGraphic());
    EXPECT_EQ(cam->GetOrtoGraphicSize(), 0.0f);
    EXPECT_EQ(cam->GetFov(), 0.0f);
    EXPECT_EQ(cam->GetCurrentCamHeading(), 0.0f);
    EXPECT_EQ(cam->GetCineCam(), nullptr);
}

TEST_F(CamManagerTest, SelectionSetsTheLensOfOrthographicAndZoomEntriesOnly) {
    struct Case {
        const char* name;
        float fov, ortho;
    };
    // The scene gives its cameras a field of view of 47 and an orthographic size of 3.5, so those
    // numbers mean the value was left alone. FakeCam2D_1 has a catalogue fov of 20 but is
    // orthographic, so it gets size 2.5 and keeps 47; camRed is neither kind and keeps both.
    for (const Case& c : {Case{"FakeCam2D_1", 47, 2.5f}, Case{"FakeCam3D_1", 20, 3.5f}, Case{"camRed", 47, 3.5f},
                          Case{"followTop", 47, 2.0f}, Case{"followSide", 20, 3.5f}, Case{"camTopBlue", 47, 6}}) {
        SCOPED_TRACE(c.name);
        cam->SetCamByName(c.name);
        EXPECT_FLOAT_EQ(vcam(c.name)->fieldOfView, c.fov);
        EXPECT_FLOAT_EQ(vcam(c.name)->orthographicSize, c.ortho);
    }
}

TEST_F(CamManagerTest, CameraBeforeAndAfterAThrowFollowsTheSeatOnlyWithAutoTurn) {
    struct Case {
        const char* mode;
        int autoturn;
        int seat;
        const char* want;
    };
    cam->changePlayerView(RED);  // a default side other than the first, so that "default" is visible
    // With red as the default, autoturn 1 and seat blue give camBlue, while autoturn 0 and the
    // same seat give camRed. The last row shows that a value of 2 does not count as on.
    const Case cases[] = {
        {"3D", 1, BLUE, "camBlue"},       {"3D", 1, GREEN, "camGreen"},      {"2D", 1, BLUE, "camTopBlue"},
        {"2D", 1, YELLOW, "camTopYellow"}, {"3D", 0, BLUE, "camRed"},        {"3D", 0, GREEN, "camRed"},
        {"2D", 0, BLUE, "camTopRed"},     {"2D", 0, YELLOW, "camTopRed"},    {"3D", 2, BLUE, "camRed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " autoturn " + std::to_string(c.autoturn) + " seat " +
                     std::to_string(c.seat));
        SaveData::gameMode = c.mode;
        setPref("key_opt_autoturn", c.autoturn);
        // Both calls start from a zoom camera that is no row's answer, so a call that did nothing
        // would show up as FakeCam3D_1 still being live.
        cam->SetCamByName("FakeCam3D_1");
        cam->SetPreLaunchCam(c.seat);
        EXPECT_EQ(liveCams(), Names{c.want});
        cam->SetCamByName("FakeCam3D_1");
        cam->setAfterLaunchCam(c.seat);
        EXPECT_EQ(liveCams(), Names{c.want});
    }
}

TEST_F(CamManagerTest, ChangePlayerViewMakesTheChosenSeatTheDefaultSide) {
    cam->changePlayerView(GREEN);
    EXPECT_EQ(liveCams(), Names{"camGreen"});
    // Both views get their default at once, whichever is showing: seat 3 is entry 3 among the
    // perspective cameras and 3 + 4 = 7 among the top ones.
    EXPECT_EQ(cam->default3DCamIndex, 3);
    EXPECT_EQ(cam->default2DCamIndex, 7);
    cam->SetCamByName("camBlue");
    cam->SetDefaultCam();
    EXPECT_EQ(liveCams(), Names{"camGreen"});
    EXPECT_EQ(cam->GetDefaultCamColor(), GREEN);
    SaveData::gameMode = "2D";
    cam->SetDefaultCam();
    EXPECT_EQ(liveCams(), Names{"camTopGreen"});
    EXPECT_EQ(cam->GetDefaultCamColor(), GREEN);
    cam->changePlayerView(BLUE);
    EXPECT_EQ(liveCams(), Names{"camTopBlue"});
    cam->changePlayerView(9);  // any other seat is the green side
    EXPECT_EQ(liveCams(), Names{"camTopGreen"});
    interf->playerLeaveIdx = RED;  // the seat chosen on the player panel
    cam->changePlayerView();
    EXPECT_EQ(liveCams(), Names{"camTopRed"});
    EXPECT_EQ(cam->GetDefaultCamColor(), RED);
}

TEST_F(CamManagerTest, SideAndTopCameras) {
    setPref("key_opt_autoturn", 1);
    rounds->playerIndex = GREEN;
    cam->setSideCam(RED);
    EXPECT_EQ(liveCams(), Names{"camRed"});
    cam->setTopCam(BLUE);
    EXPECT_EQ(liveCams(), Names{"camTopBlue"});
    // In the 2D view the side camera is the top camera of the seat on turn, whatever seat was given.
    SaveData::gameMode = "2D";
    cam->setSideCam(RED);
    EXPECT_EQ(liveCams(), Names{"camTopGreen"});
    // The argument plays no part in the 2D choice, so even -1 gets the camera of the seat on turn,
    // whereas in 3D it changes nothing.
    cam->setSideCam(-1);
    EXPECT_EQ(liveCams(), Names{"camTopGreen"});
    setPref("key_opt_autoturn", 0);
    cam->setSideCam(RED);
    EXPECT_EQ(liveCams(), Names{"camTopYellow"});
}

TEST_F(CamManagerTest, FollowCameraOnlyReplacesAZoomCamera) {
    setPref("key_opt_autoturn", 1);
    // None of these has the zoom flag in the catalogue, so setFollowCam must leave before it
    // touches anything; the null lookAt shows that the follow camera was not even aimed.
    for (const char* live : {"camRed", "camTopBlue", "camLaunchGreen"}) {
        cam->SetCamByName(live);
        cam->setFollowCam("R1");
        EXPECT_EQ(liveCams(), Names{live});
        EXPECT_EQ(vcam("followSide")->lookAt, nullptr);
    }
}

TEST_F(CamManagerTest, FollowCameraIn3DTurnsTheTokenAndLooksFromTheSeatOnTurn) {
    struct Case {
        int autoturn;
        float tokenHeading;   // red token: its own colour with autoturn, else the default side (yellow)
        float cameraHeading;  // blue seat on turn with autoturn, else the default side
    };
    rounds->playerIndex = BLUE;
    // The headings by colour are yellow 180, blue 90, red 0 and green 270. R1 is red and blue is
    // on turn, so autoturn gives 0 for the token and 90 for the camera; without it yellow's 180
    // serves both.
    for (const Case& c : {Case{1, 0, 90}, Case{0, 180, 180}}) {
        SCOPED_TRACE(c.autoturn);
        setPref("key_opt_autoturn", c.autoturn);
        cam->SetCamByName("FakeCam3D_2");
        cam->setFollowCam("R1");
        EXPECT_EQ(liveCams(), Names{"followSide"});
        EXPECT_EQ(vcam("followSide")->lookAt, tokenR1);
        EXPECT_EQ(vcam("followSide")->follow, tokenR1);
        expectAngles(tokenR1->transform().eulerAngles(), {0, c.tokenHeading, 0});
        expectAngles(vcam("followSide")->gameObject().transform().eulerAngles(), {30, c.cameraHeading, 0});
    }
}

TEST_F(CamManagerTest, FollowCameraIn2DLooksStraightDown) {
    setPref("key_opt_autoturn", 1);
    SaveData::gameMode = "2D";
    rounds->playerIndex = RED;
    cam->SetCamByName("FakeCam2D_1");
    cam->setFollowCam("B1");
    EXPECT_EQ(liveCams(), Names{"followTop"});
    EXPECT_EQ(vcam("followTop")->follow, tokenB1);
    // The heading of 0 is that of red, the seat on turn; the followed token is blue and would have
    // given 90.
    expectAngles(vcam("followTop")->gameObject().transform().eulerAngles(), {90, 0, 0});
}

TEST_F(CamManagerTest, ThrowCameraIn3DTakesTheDefaultSideWithoutAutoTurnButLooksAtTheSeatsDie) {
    GameObject* placed = &vcam("FakeCam3D_1")->gameObject();
    // A follow target set beforehand shows that the 3D throw camera changes its lookAt and keeps
    // the follow it was given.
    for (const char* n : {"camLaunchYellow", "camLaunchRed"}) vcam(n)->follow = placed;
    setPref("key_opt_autoturn", 0);
    cam->SetLaunchCam(RED);
    EXPECT_EQ(liveCams(), Names{"camLaunchYellow"});
    EXPECT_EQ(vcam("camLaunchYellow")->lookAt, dieObjects[RED]);
    EXPECT_EQ(vcam("camLaunchYellow")->follow, placed);
    setPref("key_opt_autoturn", 1);
    cam->SetLaunchCam(RED);
    EXPECT_EQ(liveCams(), Names{"camLaunchRed"});
    EXPECT_EQ(vcam("camLaunchRed")->lookAt, dieObjects[RED]);
}

TEST_F(CamManagerTest, ThrowCameraIn2DFollowsTheDieAndAMissingDieLeavesTheTargets) {
    SaveData::gameMode = "2D";
    setPref("key_opt_autoturn", 1);
    rounds->playerIndex = GREEN;
    cam->SetLaunchCam(GREEN);
    EXPECT_EQ(liveCams(), Names{"followTopDice"});
    EXPECT_EQ(vcam("followTopDice")->lookAt, dieObjects[GREEN]);
    EXPECT_EQ(vcam("followTopDice")->follow, dieObjects[GREEN]);
    expectAngles(vcam("followTopDice")->gameObject().transform().eulerAngles(), {90, 270, 0});
    // A die that is switched off counts as missing. The view stays on followTopDice, and its
    // targets still name green's die instead of becoming null.
    dieObjects[BLUE]->setActive(false);
    cam->SetLaunchCam(BLUE);
    EXPECT_EQ(liveCams(), Names{"followTopDice"});
    EXPECT_EQ(vcam("followTopDice")->lookAt, dieObjects[GREEN]);
}

TEST_F(CamManagerTest, CameraRotationUsesTheSeatColourOrTheDefaultSide) {
    GameObject& c = vcam("camRed")->gameObject();
    setPref("key_opt_autoturn", 1);
    cam->UpdateCameraRotation3D(&c, BLUE);
    expectAngles(c.transform().eulerAngles(), {30, 90, 0});
    cam->UpdateCameraRotation2D(&c, YELLOW);
    expectAngles(c.transform().eulerAngles(), {90, 180, 0});
    setPref("key_opt_autoturn", 0);
    cam->changePlayerView(GREEN);
    cam->UpdateCameraRotation3D(&c, BLUE);
    expectAngles(c.transform().eulerAngles(), {30, 270, 0});
    cam->UpdateCameraRotation3D(&c, -1);
    expectAngles(c.transform().eulerAngles(), {30, 270, 0});
    expectAngles(CamManager::getTokenRotation(RED).eulerAngles(), {0, 0, 0});
    expectAngles(CamManager::getTokenRotation(Colors(7)).eulerAngles(), {0, 270, 0});
}

TEST_F(CamManagerTest, SeatsThatDoNotExistChangeNothing) {
    setPref("key_opt_autoturn", 1);
    cam->SetCamByName("camBlue");
    // Valid seats are 0 to 3, so 4 is the first one past the end. Used straight as a catalogue
    // index it would reach camTopYellow instead of failing visibly, which is why the live camera
    // is checked after the five calls.
    for (int seat : {-1, 4, 100}) {
        cam->SetPreLaunchCam(seat);
        cam->setAfterLaunchCam(seat);
        cam->SetLaunchCam(seat);
        cam->setTopCam(seat);
        cam->setSideCam(seat);
        EXPECT_EQ(liveCams(), Names{"camBlue"});
    }
    // Index 40 lies past the nineteen entries of the catalogue: no camera is live then, and the
    // default colour falls back to yellow.
    cam->default3DCamIndex = 40;
    cam->SetDefaultCam();
    EXPECT_TRUE(liveCams().empty());
    EXPECT_EQ(cam->GetDefaultCamColor(), YELLOW);
}

TEST_F(CamManagerTest, DiceAreFoundOnlyWhenOut) {
    EXPECT_EQ(cam->GetDiceFromColor(BLUE), dieObjects[BLUE]);
    EXPECT_EQ(cam->GetDiceFromColor(Colors(9)), dieObjects[GREEN]);
    dieObjects[BLUE]->setActive(false);
    EXPECT_EQ(cam->GetDiceFromColor(BLUE), nullptr);
}

}  // namespace
}  // namespace camtest
