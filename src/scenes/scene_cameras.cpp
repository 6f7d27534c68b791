// The cameras of the game scene: the main camera with its director and blending brain, the nineteen virtual
// cameras of the director's catalogue, placed by the heading of each colour, and the close-up markers.

#include <cmath>

#include "board/board.h"
#include "cameras/board_framing.h"
#include "cameras/cam_manager.h"
#include "platform/camera_rig.h"
#include "scenes/game_scene.h"
#include "scenes/scene_parts.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::Scene;
using platform::Vec3;
using platform::VirtualCamera;
namespace L = GameSceneLayout;

namespace {

const Vec3 kCentre{0, L::kBoardTop, 0};

// Horizontal direction a heading looks along: 0 is +z, 90 is +x.
Vec3 headingForward(float heading) {
    const float r = heading * platform::kDegToRad;
    return {std::sin(r), 0, std::cos(r)};
}

VirtualCamera& addCamera(Scene& scene, const char* name, Vec3 position, Vec3 euler) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<VirtualCamera>();
}

// Offset of a camera standing behind a colour at the side distance, seen from the point it looks at.
Vec3 sideOffset(float heading, float distance, float pitch) {
    const float p = pitch * platform::kDegToRad;
    return headingForward(heading) * (-distance * std::cos(p)) + Vec3{0, distance * std::sin(p), 0};
}

}  // namespace

void buildCameras(Scene& scene) {
    GameObject& main = scene.createObject(names::kCamera);
    main.setTag("MainCamera");
    main.addComponent<platform::Camera>();
    main.addComponent<platform::CameraBrain>();
    main.addComponent<CamManager>();
    auto& framing = main.addComponent<BoardFraming>();
    framing.centre = kCentre;
    framing.half = L::kBoardHalf;
    framing.sideDistance = L::kSideDistance;

    // What the side cameras follow and look at; the height slider moves them along its offset.
    GameObject& centre = scene.createObject("CamCentre");
    centre.transform().setPosition(kCentre);
    GameObject& marker1 = scene.createObject("FakeToken1");
    marker1.transform().setPosition(kCentre);
    GameObject& marker2 = scene.createObject("FakeToken2");
    marker2.transform().setPosition(kCentre);

    // Side cameras (3D default views), one behind each colour.
    for (int c = 0; c < 4; ++c) {
        const float h = CamManager::headingOf(c);
        const Vec3 off = sideOffset(h, L::kSideDistance, L::kSidePitch);
        VirtualCamera& v = addCamera(scene, kVirtualCameraNames[c], kCentre + off, {L::kSidePitch, h, 0});
        v.follow = &centre;
        v.followOffset = off;
        v.lookAt = &centre;
        framing.sideCameras.push_back(&v);
    }
    // Top cameras (2D views): straight down, turned so the colour's side is at the bottom of the screen.
    for (int c = 0; c < 4; ++c) {
        VirtualCamera& v = addCamera(scene, kVirtualCameraNames[4 + c], kCentre + Vec3{0, L::kTopHeight, 0},
                                     {90, CamManager::headingOf(c), 0});
        v.orthographicSize = 6.0f;
        framing.topCameras.push_back(&v);
    }
    // Throw cameras, in catalogue order blue, red, green, yellow: close behind each throwing spot, raised.
    constexpr Colors kLaunchOrder[4] = {BLUE, RED, GREEN, YELLOW};
    for (int k = 0; k < 4; ++k) {
        const Colors c = kLaunchOrder[k];
        const float h = CamManager::headingOf(c);
        const Vec3 spot = L::kDiceParent + Board::diceThrowPos[c];
        const Vec3 at{spot.x, L::kBoardTop, spot.z};
        addCamera(scene, kVirtualCameraNames[8 + k], at + sideOffset(h, 6.0f, 40.0f), {40.0f, h, 0});
    }
    // Tap-to-zoom pairs: each follows and looks at its own marker.
    GameObject* markers[2] = {&marker1, &marker2};
    for (int k = 0; k < 2; ++k) {
        const Vec3 off = sideOffset(CamManager::headingOf(YELLOW), 5.0f, L::kSidePitch);
        VirtualCamera& v = addCamera(scene, kVirtualCameraNames[12 + k], kCentre + off,
                                     {L::kSidePitch, CamManager::headingOf(YELLOW), 0});
        v.follow = markers[k];
        // Behind the marker, which tap to zoom turns to the heading of the side in view.
        v.followOffset = sideOffset(0, 5.0f, L::kSidePitch);
        v.offsetFollowsTargetHeading = true;
        v.lookAt = markers[k];
        v.fieldOfView = 20.0f;
    }
    for (int k = 0; k < 2; ++k) {
        VirtualCamera& v = addCamera(scene, kVirtualCameraNames[14 + k], kCentre + Vec3{0, L::kTopHeight, 0},
                                     {90, CamManager::headingOf(YELLOW), 0});
        v.follow = markers[k];
        v.followOffset = {0, L::kTopHeight, 0};
        v.orthographicSize = 2.5f;
    }
    // Follow cameras: the director gives them their targets when it selects them.
    {
        const Vec3 off = sideOffset(CamManager::headingOf(YELLOW), 5.0f, L::kSidePitch);
        VirtualCamera& side = addCamera(scene, "followSide", kCentre + off,
                                        {L::kSidePitch, CamManager::headingOf(YELLOW), 0});
        // Behind the walking token, which the director turns to the heading of the side in view.
        side.followOffset = sideOffset(0, 5.0f, L::kSidePitch);
        side.offsetFollowsTargetHeading = true;
        side.fieldOfView = 20.0f;
        for (const char* name : {"followTop", "followTopDice"}) {
            VirtualCamera& top = addCamera(scene, name, kCentre + Vec3{0, L::kTopHeight, 0},
                                           {90, CamManager::headingOf(YELLOW), 0});
            top.followOffset = {0, L::kTopHeight, 0};
            top.orthographicSize = 2.0f;
        }
    }
}

}  // namespace CompleteProject::scenebuild
