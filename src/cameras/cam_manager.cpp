/*
 * Chooses which virtual camera shows the game. At start a fixed table is copied into camList
 * together with the scene object found for each row. After that, the shot methods turn a seat, die
 * or token into a camera name and hand it to SetCamByName, which switches the catalogue's objects
 * off and at most one back on. currentCamIndex records that one, and the queries read it through
 * current(). The game mode in SaveData picks between side and top views, while the kKeyAutoTurn
 * preference decides whether the view goes by a seat's colour or by the default side.
 */
#include "cameras/cam_manager.h"

#include "board/game_player.h"
#include "board/game_token.h"
#include "interface/game_interface.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/prefs.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::GameObject;
using platform::VirtualCamera;

namespace {

// The constant part of a CamDefine; buildCatalogue adds the scene object, which is known only at
// run time.
struct CatalogueRow {
    const char* name;
    Colors color;
    bool ortographic;
    float ortosize;
    bool zoom;
    float fov;
    bool adjustable;
    float heading;
    const char* follow;
};

// Index order matters: the default indices, changePlayerView and the option sliders refer to entries by index.
constexpr CatalogueRow kCatalogue[CamManager::NUMCAMS] = {
    {"camYellow", YELLOW, false, 0, false, 0, true, 5.0f, ""},
    {"camBlue", BLUE, false, 0, false, 0, true, 5.0f, ""},
    {"camRed", RED, false, 0, false, 0, true, 5.0f, ""},
    {"camGreen", GREEN, false, 0, false, 0, true, 5.0f, ""},
    {"camTopYellow", YELLOW, true, 6.0f, false, 0, false, 0, ""},
    {"camTopBlue", BLUE, true, 6.0f, false, 0, false, 0, ""},
    {"camTopRed", RED, true, 6.0f, false, 0, false, 0, ""},
    {"camTopGreen", GREEN, true, 6.0f, false, 0, false, 0, ""},
    {"camLaunchBlue", BLUE, false, 0, false, 0, false, 0, ""},
    {"camLaunchRed", RED, false, 0, false, 0, false, 0, ""},
    {"camLaunchGreen", GREEN, false, 0, false, 0, false, 0, ""},
    {"camLaunchYellow", YELLOW, false, 0, false, 0, false, 0, ""},
    {"FakeCam3D_1", YELLOW, false, 0, true, 20.0f, true, 5.0f, ""},
    {"FakeCam3D_2", YELLOW, false, 0, true, 20.0f, true, 5.0f, ""},
    {"FakeCam2D_1", YELLOW, true, 2.5f, true, 20.0f, true, 0, ""},
    {"FakeCam2D_2", YELLOW, true, 2.5f, true, 20.0f, true, 0, ""},
    {"followSide", YELLOW, false, 0, true, 20.0f, false, 0, "tablero"},
    {"followTop", YELLOW, true, 2.0f, true, 0, false, 0, "tablero"},
    {"followTopDice", YELLOW, true, 2.0f, true, 0, false, 0, "tablero"},
};

// By colour, yellow blue red green; any other colour takes the last.
constexpr const char* kSideCams[4] = {"camYellow", "camBlue", "camRed", "camGreen"};
constexpr const char* kTopCams[4] = {"camTopYellow", "camTopBlue", "camTopRed", "camTopGreen"};
constexpr const char* kLaunchCams[4] = {"camLaunchYellow", "camLaunchBlue", "camLaunchRed", "camLaunchGreen"};
constexpr const char* kDice[4] = {"diceY", "diceB", "diceR", "diceG"};

// Keeps an index into the four-entry name tables in range: a valid colour passes through, anything
// else becomes GREEN.
int byColor(int c) { return Board::validColor(c) ? c : GREEN; }

int autoTurn() { return platform::prefs().getInt(kKeyAutoTurn); }
bool view3D() { return SaveData::gameMode == "3D"; }
bool view2D() { return SaveData::gameMode == "2D"; }

}  // namespace

// The interface and the round manager may be absent from the scene; their pointers then stay null,
// which is why later uses test them first.
void CamManager::start() {
    platform::Scene& scene = gameObject().scene();
    if (GameObject* holder = scene.find("InterfaceHolder")) interf = holder->getComponent<GameInterface>();
    mainCanvas = scene.find("MainCanvas");
    pointerEvents = &gameObject();
    if (GameObject* board = scene.find("tablero")) rounds = board->getComponent<RoundManager>();
    buildCatalogue();
}

// Objects are looked up once and kept by pointer. A row whose object is missing keeps its place
// with a null objeto, so the indices of the other rows do not shift.
void CamManager::buildCatalogue() {
    platform::Scene& scene = gameObject().scene();
    for (int i = 0; i < NUMCAMS; ++i) {
        const CatalogueRow& row = kCatalogue[i];
        CamDefine d;
        d.objeto = scene.find(row.name);
        d.color = row.color;
        d.zoom = row.zoom;
        d.follow = row.follow;
        d.ortosize = row.ortosize;
        d.ortographic = row.ortographic;
        d.adjustable = row.adjustable;
        d.heading = row.heading;
        d.fov = row.fov;
        camList[i] = d;
    }
}

// ---- Selection ------------------------------------------------------------------------------------------------

void CamManager::DisableAll() {
    for (CamDefine& d : camList)
        if (d.objeto) d.objeto->setActive(false);
    // With no index, current() returns null and getZoom() answers false until a camera is selected
    // again.
    currentCamIndex = -1;
}

// An unknown name, or one whose object is missing, leaves every catalogue camera off and the index
// at -1.
void CamManager::SetCamByName(const std::string& s) {
    DisableAll();
    for (int i = 0; i < NUMCAMS; ++i) {
        CamDefine& d = camList[i];
        if (!d.objeto || d.objeto->name() != s) continue;
        d.objeto->setActive(true);
        currentCamIndex = i;
        if (VirtualCamera* v = d.objeto->getComponent<VirtualCamera>()) {
            // The lens is written on each selection, so a slider value stored in camList reaches
            // the camera the next time it is chosen. Orthographic is tested first: FakeCam2D_1 is
            // also a zoom entry, yet gets its size of 2.5 and not its field of view. Plain side
            // cameras keep the lens they have.
            if (d.ortographic)
                v->orthographicSize = d.ortosize;
            else if (d.zoom)
                v->fieldOfView = d.fov;
        }
        return;
    }
}

void CamManager::SetDefaultCam() {
    int idx = view3D() ? default3DCamIndex : default2DCamIndex;
    // A default index set out of range selects nothing rather than reading past the catalogue.
    if (idx < 0 || idx >= NUMCAMS || !camList[idx].objeto) {
        DisableAll();
        return;
    }
    SetCamByName(camList[idx].objeto->name());
}

// Reads the colour from the catalogue entry, so it answers even when that camera's object is
// missing; an index out of range counts as YELLOW.
Colors CamManager::GetDefaultCamColor() const {
    int idx = view3D() ? default3DCamIndex : default2DCamIndex;
    if (idx < 0 || idx >= NUMCAMS) return YELLOW;
    return camList[idx].color;
}

void CamManager::changePlayerView() {
    if (interf) changePlayerView(interf->playerLeaveIdx);
}

// Both defaults move together because each top camera sits four rows after the side camera of its
// colour: p = 1 gives 1 (camBlue) and 5 (camTopBlue). Any p outside 0 to 2 is taken as side 3,
// green.
void CamManager::changePlayerView(int p) {
    int side = (p >= 0 && p <= 2) ? p : 3;
    default3DCamIndex = side;
    default2DCamIndex = side + 4;
    SetCamByName(view2D() ? kTopCams[side] : kSideCams[side]);
}

void CamManager::setTopCam(int idx) {
    int c = seatColor(idx);
    if (c < 0) return;
    SetCamByName(kTopCams[byColor(c)]);
}

// Unless auto turn is exactly 1 the seat does not matter and the default camera is shown. In the
// 3D view a seat without a valid colour leaves the current shot untouched.
void CamManager::setSideCam(int idx) {
    if (idx < 0) return;
    if (autoTurn() != 1) {
        SetDefaultCam();
        return;
    }
    if (view3D()) {
        int c = seatColor(idx);
        if (Board::validColor(c)) SetCamByName(kSideCams[c]);
        return;
    }
    int c = seatColor(rounds ? rounds->playerIndex : -1);
    if (c >= 0) SetCamByName(kTopCams[byColor(c)]);
}

// The seat's colour is checked before anything is switched off, so an empty seat keeps the picture
// that is live.
void CamManager::SetPreLaunchCam(int idx) {
    int c = seatColor(idx);
    if (c < 0) return;
    DisableAll();
    if (autoTurn() != 1) {
        SetDefaultCam();
        return;
    }
    selectSeatView(c);
}

void CamManager::setAfterLaunchCam(int idx) { SetPreLaunchCam(idx); }

void CamManager::selectSeatView(int color) {
    SetCamByName(view2D() ? kTopCams[byColor(color)] : kSideCams[byColor(color)]);
}

void CamManager::SetLaunchCam(int idx) {
    int c = seatColor(idx);
    if (c < 0) return;
    DisableAll();
    GameObject* die = GetDiceFromColor(Colors(c));
    // The top-down die camera is shared by the four colours, so it is turned and given its die on
    // each throw; the 3D view has a throw camera per colour.
    if (view2D()) {
        SetCamByName("followTopDice");
        VirtualCamera* v = cineCamOf("followTopDice");
        if (v) UpdateCameraRotation2D(&v->gameObject(), rounds ? rounds->playerIndex : -1);
        if (v && die) {
            v->lookAt = die;
            v->follow = die;
        }
        return;
    }
    // With auto turn at 0 the throw is seen from the default side, but the camera still turns to
    // the die of the throwing seat.
    int camColor = autoTurn() == 0 ? int(GetDefaultCamColor()) : c;
    const char* name = kLaunchCams[byColor(camColor)];
    SetCamByName(name);
    // The throw camera stands where the scene placed it and only turns to the die.
    if (VirtualCamera* v = cineCamOf(name); v && die) v->lookAt = die;
}

// A name not found still brings up the follow shot, which then keeps whatever target it had.
void CamManager::setFollowCam(const std::string& name) {
    if (GameObject* token = gameObject().scene().find(name))
        followToken(*token);
    else
        followCam(nullptr);
}

void CamManager::followToken(GameObject& token) { followCam(&token); }

void CamManager::followCam(GameObject* token) {
    // This has to be asked before DisableAll, which clears the index getZoom() depends on;
    // afterwards the answer would be false and no move would be followed.
    if (!getZoom()) return;
    DisableAll();
    int seat = rounds ? rounds->playerIndex : -1;
    if (view3D()) {
        // The token is turned to the default side's heading, or to its own colour's when auto turn
        // is 1.
        int c = GetDefaultCamColor();
        if (autoTurn() == 1 && token)
            if (GameToken* t = token->getComponent<GameToken>()) c = t->color;
        if (token) token->transform().setRotation(getTokenRotation(Colors(c)));
        SetCamByName("followSide");
        VirtualCamera* v = cineCamOf("followSide");
        if (v) UpdateCameraRotation3D(&v->gameObject(), seat);
        if (v && token) {
            v->lookAt = token;
            v->follow = token;
        }
        return;
    }
    SetCamByName("followTop");
    VirtualCamera* v = cineCamOf("followTop");
    if (v) UpdateCameraRotation2D(&v->gameObject(), seat);
    if (v && token) {
        v->lookAt = token;
        v->follow = token;
    }
}

// ---- Queries and orientation ----------------------------------------------------------------------------------

GameObject* CamManager::GetDiceFromColor(Colors c) const { return gameObject().scene().find(kDice[byColor(c)]); }

// Degrees about the vertical axis, a quarter turn apart; a value that is none of the three named
// colours gets green's 270.
float CamManager::headingOf(int c) {
    switch (c) {
        case RED: return 0;
        case BLUE: return 90;
        case YELLOW: return 180;
        default: return 270;
    }
}

platform::Quat CamManager::getTokenRotation(Colors c) { return platform::Quat::euler(0, headingOf(c), 0); }

// Gives -1 for an empty seat when auto turn is on, and both rotation methods then leave the camera
// as it was.
int CamManager::viewColor(int seat) const {
    if (autoTurn() == 0) return GetDefaultCamColor();
    return seatColor(seat);
}

void CamManager::UpdateCameraRotation2D(GameObject* camera, int seat) const {
    if (!camera || seat < 0) return;
    int c = viewColor(seat);
    if (c < 0) return;
    // Pitch 90 looks straight down, so the heading only decides which side of the board is at the
    // bottom of the picture.
    camera->transform().setEulerAngles({90, headingOf(c), 0});
}

void CamManager::UpdateCameraRotation3D(GameObject* camera, int seat) const {
    if (!camera || seat < 0) return;
    int c = viewColor(seat);
    if (c < 0) return;
    camera->transform().setEulerAngles({30, headingOf(c), 0});
}

const CamDefine* CamManager::current() const {
    if (currentCamIndex < 0 || currentCamIndex >= NUMCAMS) return nullptr;
    return &camList[currentCamIndex];
}

bool CamManager::getZoom() const { return current() && current()->zoom; }
bool CamManager::GetOrtoGraphic() const { return current() && current()->ortographic; }
float CamManager::GetOrtoGraphicSize() const { return current() ? current()->ortosize : 0; }
float CamManager::GetFov() const { return current() ? current()->fov : 0; }
float CamManager::GetCurrentCamHeading() const { return current() ? current()->heading : 0; }

VirtualCamera* CamManager::GetCineCam() const {
    const CamDefine* d = current();
    return d && d->objeto ? d->objeto->getComponent<VirtualCamera>() : nullptr;
}

// Finds a camera by its object's name whether or not it is live, so targets can be set on it
// without going through the current index.
VirtualCamera* CamManager::cineCamOf(const std::string& name) const {
    for (const CamDefine& d : camList)
        if (d.objeto && d.objeto->name() == name) return d.objeto->getComponent<VirtualCamera>();
    return nullptr;
}

int CamManager::seatColor(int idx) const {
    // The range is tested before the array is read, and a seat without a player counts as no seat.
    if (!rounds || idx < 0 || idx > 3 || !rounds->players[idx]) return -1;
    return rounds->players[idx]->gameColor;
}

}  // namespace CompleteProject
