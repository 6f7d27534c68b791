#pragma once
// The names of the game scene's objects that components bind to when the scene starts, stated once: the scene
// builders create the objects under these names and the components find them by them, once, in awake() or
// start(). Nothing on the path of a throw or a move looks an object up by name; it uses the handles bound here.

#include <array>
#include <string>

#include "platform/scene.h"

namespace CompleteProject::names {

inline constexpr const char* kBoard = "tablero";             // engine, round manager, opening roll, dice manager
inline constexpr const char* kTokens = "Fichas";             // parent of the sixteen tokens
inline constexpr const char* kInterface = "InterfaceHolder"; // the in-game interface
inline constexpr const char* kCamera = "Camera";             // the camera director and the main camera
inline constexpr const char* kEffects = "EffectsScript";     // the effect spawner
inline constexpr const char* kCanvas = "MainCanvas";
inline constexpr const char* kTokenSound = "AudioMove";      // the step sound all tokens share
inline constexpr const char* kDiceTarget = "DiceTarget";     // where a thrown die is aimed
inline constexpr const char* kUndoButton = "btUndo";
inline constexpr const char* kUndoNote = "lbUndoAllowed";

// Token k + 1 of colour c is slot 4c + k of the engine's table.
inline constexpr std::array<const char*, 16> kTokenNames = {"Y1", "Y2", "Y3", "Y4", "B1", "B2", "B3", "B4",
                                                           "R1", "R2", "R3", "R4", "G1", "G2", "G3", "G4"};
// By colour: yellow, blue, red, green.
inline constexpr std::array<const char*, 4> kDice = {"diceY", "diceB", "diceR", "diceG"};
inline constexpr std::array<const char*, 4> kSeats = {"btPlayer1", "btPlayer2", "btPlayer3", "btPlayer4"};

// The slot of a token name, -1 for a name that is none.
inline int tokenSlot(const std::string& name) {
    for (int i = 0; i < int(kTokenNames.size()); ++i)
        if (name == kTokenNames[std::size_t(i)]) return i;
    return -1;
}

// The component T on the scene's active object of that name; none when either is missing.
template <class T>
T* componentOn(const platform::Scene& scene, const char* name) {
    platform::GameObject* o = scene.find(name);
    return o ? o->getComponent<T>() : nullptr;
}

}  // namespace CompleteProject::names
