#pragma once
// The look of the two scenes: meshes, colours and procedural pictures attached to the objects the scene
// builders made, by name. Drawing only; nothing here changes how the game plays, and headless runs carry the
// same renderers without ever drawing them.

#include "platform/color.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace CompleteProject {

// Gives the game scene's board, tokens, dice, landing marker and tray their meshes. Call at the end of the
// game scene's builder.
void addGameArt(platform::Scene& scene);
// Gives the menu scene its backdrop: a board on a table seen from above at an angle, behind the panels. Call at
// the end of the menu scene's builder.
void addMenuArt(platform::Scene& scene);

namespace art {
inline constexpr const char* kBoardPicture = "board";
inline constexpr const char* kPawnMesh = "pawn";
// The pictures on the menu's buttons to the game's pages on Twitter and YouTube.
inline constexpr const char* kTwitterPicture = "icon_twitter";
inline constexpr const char* kYoutubePicture = "icon_youtube";
void ensureMenuIcons();
// The small board diagrams of the rules page: a five bringing a token out, a barrier, a capture.
inline constexpr const char* kRuleStartPicture = "rule_start";
inline constexpr const char* kRuleBarrierPicture = "rule_barrier";
inline constexpr const char* kRuleCapturePicture = "rule_capture";
void ensureRuleDiagrams();
// The colour-blind aid: each colour's own mark (yellow a circle, blue a square, red a triangle, green a star),
// white with a dark rim on a clear ground, and each die's picture with its mark on every face.
const char* markPicture(int colour);
const char* markedDiePicture(int colour);
void ensureMarkPictures();
// The picture of a die of that colour: a 3 x 2 atlas of its faces for MeshKind::DieBox.
const char* diePicture(int colour);
// The colour a seat's pieces are drawn in (0..3); white for anything else.
platform::Color seatColour(int colour);
// The value (1..6) a die shows on the face whose outward normal, in the die's own frame, is closest to `n`:
// 1 up (+y), 6 down, 2 on +x, 5 on -x, 3 on +z, 4 on -z, as the physics dice read them.
int dieValueOnFace(platform::Vec3 n);
// Register the painters of the board's and the dice' pictures once per process; each picture is painted when
// first asked for (the window asks while a scene loads), so a run without a window paints none.
void ensureBoardPicture();
platform::Picture paintBoard();
void ensureDicePictures();
platform::Picture paintDie(int colour);
void ensurePawnMesh();
// Adds the board, cloth and tray meshes to an object standing at the board's centre on the table.
void addBoardMeshes(platform::GameObject& table);
}  // namespace art

}  // namespace CompleteProject
