// CamManager, second concern: the user steering the view. A tap on the board glides a close-up camera to the
// tapped spot, alternating between the two cameras of a pair so the rig always has a camera to blend to; the three
// option sliders change the height of the side cameras, and the lens of the close-up cameras.

#include <algorithm>

#include "board/game_token.h"
#include "cameras/cam_manager.h"
#include "interface/game_interface.h"
#include "platform/input_block.h"
#include "match/round_manager.h"
#include "platform/camera_rig.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "shell/save_data.h"
#include "shell/stored_keys.h"

namespace CompleteProject {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using platform::VirtualCamera;

namespace {

// The board's touch shape, and the tags of the objects that handle their own touches.
constexpr const char* kBoardName = "table";
constexpr const char* kDieTag = "dado";
constexpr const char* kTokenTag = "ficha";

struct ClosePair {
    const char* camera[2];
    const char* marker[2];
};
constexpr ClosePair kPair3D{{"FakeCam3D_1", "FakeCam3D_2"}, {"FakeToken1", "FakeToken2"}};
constexpr ClosePair kPair2D{{"FakeCam2D_1", "FakeCam2D_2"}, {"FakeToken1", "FakeToken2"}};

bool isDescendantOf(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void CamManager::lateUpdate(float /*dt*/) {
    if (!inited) return;
    if (platform::inputBlocked(gameObject())) return;
    if (!platform::Input::pointerDownThisFrame()) return;
    // A press a token or a die took is theirs, even when what it did (a token leaving, a highlight shrinking)
    // has since uncovered the board under the finger.
    if (const GameObject* pressed = platform::Input::pressedObject())
        if (pressed->tag() == kDieTag || pressed->tag() == kTokenTag) return;
    handleTap(platform::Input::pointerPosition());
}

void CamManager::handleTap(Vec2 screenPx) {
    lastPointerEvent = screenPx;
    const platform::Ray ray = platform::Input::screenPointToRay(screenPx);
    if (overListedElement(screenPx)) return;

    // Dice and tokens take their own touches; only a touch that reaches the board itself is a zoom.
    bool onBoard = false;
    Vec3 target{};
    for (const platform::RaycastHit& hit : platform::Input::raycastAll(ray)) {
        if (hit.tag == kDieTag || hit.tag == kTokenTag) return;
        if (hit.name == kBoardName) {
            onBoard = true;
            target = hit.point;
        }
    }
    // While a human chooses, a tap that missed is meant for the nearest token that may move, and never zooms.
    if (choicePending()) {
        // Straight to the token, as its own touch would go (a routed touch would come back as a tap).
        if (GameToken* t = movableTokenNear(screenPx)) t->onPointerDown();
        return;
    }
    if (!onBoard) return;
    zoomOnto(target, SaveData::gameMode == "3D");
}

bool CamManager::overListedElement(Vec2 screenPx) const {
    for (const GameObject* o : platform::uiHitTest(gameObject().scene(), screenPx)) {
        // Only the game's own canvas counts; without it bound, any interface in the scene does.
        if (mainCanvas && !isDescendantOf(o, mainCanvas)) continue;
        if (std::find(blackList.begin(), blackList.end(), o->name()) != blackList.end()) return true;
    }
    return false;
}

void CamManager::zoomOnto(Vec3 point, bool view3d) {
    const int seat = rounds ? rounds->playerIndex : -1;
    const int next = zoomcount != 0 ? 1 : 0;
    const ClosePair& pair = view3d ? kPair3D : kPair2D;
    GameObject* marker = gameObject().scene().find(pair.marker[next]);

    if (view3d) {
        int color = -1;
        if (platform::prefs().getInt(kKeyAutoTurn) != 0 && seat >= 0) color = seatColor(seat);
        if (color < 0) color = GetDefaultCamColor();
        // Switching cameras mid-blend would start the glide from a half-way pose; the user taps again after it.
        auto* brain = gameObject().getComponent<platform::CameraBrain>();
        if (brain && brain->isBlending()) return;
        SetCamByName(pair.camera[next]);
        if (marker) {
            marker->transform().setPosition(point);
            marker->transform().setRotation(getTokenRotation(Colors(color)));
        }
        if (const CamDefine* d = current(); d && d->objeto) UpdateCameraRotation3D(d->objeto, seat);
    } else {
        SetCamByName(pair.camera[next]);
        if (marker) marker->transform().setPosition(point);
        if (const CamDefine* d = current(); d && d->objeto) UpdateCameraRotation2D(d->objeto, seat);
    }
    zoomcount = next == 0 ? 1 : 0;
}

// ---- Option sliders -------------------------------------------------------------------------------------------

bool CamManager::sliderValue(const char* name, float& v) const {
    // The slider may sit on a panel that is sliding away; it is still the user's setting.
    GameObject* o = gameObject().scene().findIncludingInactive(name);
    const auto* s = o ? o->getComponent<platform::Slider>() : nullptr;
    if (!s) return false;
    v = s->value();
    return true;
}

void CamManager::UpdateCamHeading() {
    float v = 0;
    if (!sliderValue("Slider", v)) return;
    if (VirtualCamera* live = GetCineCam()) live->followOffset.y = v;
    for (const CamDefine& d : camList) {
        if (d.ortographic || !d.adjustable || !d.objeto) continue;
        if (auto* vc = d.objeto->getComponent<VirtualCamera>()) vc->followOffset.y = v;
    }
}

void CamManager::UpdateCamFov() {
    float v = 0;
    if (!sliderValue("FovSlider", v)) return;
    if (getZoom())
        if (VirtualCamera* live = GetCineCam()) live->fieldOfView = v;
    for (CamDefine& d : camList)
        if (!d.ortographic && d.zoom) d.fov = v;
}

void CamManager::UpdateCamOrtho() {
    float v = 0;
    if (!sliderValue("OrthoSlider", v)) return;
    if (const CamDefine* d = current(); d && d->ortographic && d->adjustable)
        if (VirtualCamera* live = GetCineCam()) live->orthographicSize = v;
    for (CamDefine& d : camList)
        if (d.ortographic && d.adjustable) d.ortosize = v;
}

}  // namespace CompleteProject
