#pragma once
// The game scene "brevalogame", built in code: board, tokens, dice, cameras, interface and effects, with the
// names the game's components look one another up by. The app and the test harness register it.

#include <array>

#include "board/object_names.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "scenes/scenes.h"

namespace CompleteProject {

// Where the scene puts things in the world (y up). The token container "Fichas" stands at the origin turned so
// that its board plane (local x-y) lies flat and its local +z points up: the board surface is then at world
// height zc, and the hidden position (the container's origin) lies inside the board, out of sight.
namespace GameSceneLayout {
constexpr float kFichasPitch = -90.0f;            // about x: local +y (red's arm) faces world -z
constexpr float kBoardTop = 0.52f;                // world height of the board surface (the token plane)
constexpr float kBoardHalf = 5.2f;                // half the side of the board object "table"
constexpr float kBoardThickness = 0.72f;          // the table reaches below the hidden tokens
// The dice' parent: the throwing spots are written around (1.525, 1.64) of its frame, so this brings their
// centre onto the board's centre and each spot just outside the squares on its own seat's side.
constexpr platform::Vec3 kDiceParent{-1.525f, 0.0f, -1.64f};
constexpr float kTrayHalf = 6.5f;                 // dice tray walls, around the board's centre
constexpr float kTrayWallHeight = 8.0f;
constexpr float kDieHalfEdge = 0.5f;
// Tokens: half the local scale is how far two tokens sharing a square stand from its centre.
constexpr float kTokenScale = 0.5f;
// The side cameras stand behind their colour, looking down onto the board's centre, far enough that the far
// side is not much smaller than the near one; the board framing tilts them to the screen's shape.
constexpr float kSideDistance = 40.0f;
constexpr float kSidePitch = 30.0f;
constexpr float kTopHeight = 20.0f;
}  // namespace GameSceneLayout

// Effect templates under "EffectsScript", in the order the spawner numbers them.
inline constexpr std::array<const char*, 6> kEffectTemplateNames = {"CFX_Dead", "CFX_Sparks", "CFX_Hit",
                                                                      "CFX_Hearth", "CFX_Firewall", "CFX_Aura"};

// The nineteen virtual cameras, in catalogue order.
inline constexpr std::array<const char*, 19> kVirtualCameraNames = {
    "camYellow",     "camBlue",        "camRed",         "camGreen",        "camTopYellow",
    "camTopBlue",    "camTopRed",      "camTopGreen",    "camLaunchBlue",   "camLaunchRed",
    "camLaunchGreen", "camLaunchYellow", "FakeCam3D_1",  "FakeCam3D_2",     "FakeCam2D_1",
    "FakeCam2D_2",   "followSide",     "followTop",      "followTopDice"};

// The objects the game's components bind to are named in board/object_names.h.
inline constexpr const auto& kTokenObjectNames = names::kTokenNames;
inline constexpr const auto& kDieObjectNames = names::kDice;

// Creates every object of the game scene in `scene`; registerGameScene (scenes.h) registers it.
void buildGameScene(platform::Scene& scene);

}  // namespace CompleteProject
