#pragma once
// The two scenes of the game, built in code. Each registers its builder with the current runtime; the
// application opens on the menu scene.

namespace CompleteProject {

inline constexpr const char* kMenuScene = "brevalomenu";
inline constexpr const char* kGameScene = "brevalogame";

// "brevalomenu": the match set-up, the options, the help and the settings object.
void registerMenuScene();
// "brevalogame": the board, the seats, the dice, the cameras and the in-game interface.
void registerGameScene();

}  // namespace CompleteProject
