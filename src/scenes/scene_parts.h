#pragma once
// The pieces the game scene is built from, one builder per area. game_scene.cpp calls them in creation order,
// which is also the order in which the objects' components wake.

#include "platform/scene.h"
#include "platform/ui_layout.h"

namespace CompleteProject {
class GameInterface;
class RoundManager;
}  // namespace CompleteProject

namespace CompleteProject::scenebuild {

// "tablero" with the engine, round manager, dice manager and opening roll; "table"; "Fichas" with the sixteen
// tokens; the landing marker; "AudioMove"; the dice, their parent and tray; "DiceTarget".
void buildBoard(platform::Scene& scene);
// "Camera" with the director and the brain, the nineteen virtual cameras and the close-up markers.
void buildCameras(platform::Scene& scene);
// "InterfaceHolder" and "MainCanvas" with every panel, label, slider and button, wired to the interface.
void buildInterface(platform::Scene& scene);
// "HintMarks" with the hints' "suggest" button and capture-risk mark on "MainCanvas", both hidden at first.
void buildHints(platform::Scene& scene);
// Places the game screen's controls and panels for the screen the canvas is shown on.
void layoutGameScreen(platform::Scene& scene, const platform::LayoutFrame& frame);
// The interface sounds: their seven objects, "SoundManager", and the controls that play them.
void buildInterfaceSounds(platform::Scene& scene);
// "EffectsScript" with its six templates (also registered as particle templates) and their sounds.
void buildEffects(platform::Scene& scene);

}  // namespace CompleteProject::scenebuild
