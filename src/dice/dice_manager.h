#pragma once
// DiceManager: the owner of the four dice on "tablero"; puts them away and brings out the die of the seat on
// turn at its colour's throwing spot. Called by the rules engine, the opening roll and the interface.

#include "board/board.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace CompleteProject {

class FirstGame;
class GameEngine;
class GameInterface;
class RoundManager;

class DiceManager : public platform::Component {
public:
    // The four die objects ("diceR", "diceY", "diceG", "diceB"), set in the scene; looked up by name when not.
    platform::GameObject* diceR = nullptr;
    platform::GameObject* diceY = nullptr;
    platform::GameObject* diceG = nullptr;
    platform::GameObject* diceB = nullptr;
    platform::GameObject* game = nullptr;        // "tablero"
    GameEngine* engine = nullptr;
    FirstGame* firstgame = nullptr;
    RoundManager* rounds = nullptr;
    GameInterface* gameInterface = nullptr;
    // A die at rest hides a token whose centre lies within kCoverFactor half edges plus kTokenRadius of its own.
    static constexpr float kCoverFactor = 1.2f;
    static constexpr float kTokenRadius = 0.25f;

    void awake() override;
    void start() override;

    // The engine's tests stand in for these two, hence virtual.
    // Deactivates the four dice.
    virtual void DisableAll();
    // Brings out the die of that colour at its throwing spot with a random heading, ready to throw.
    virtual void enableDiceAction(Colors color);
    // The same x and z angles with a heading drawn uniformly from 0 to 360 degrees.
    platform::Vec3 diceRandom(platform::Vec3 euler) const;
    // World position of that colour's die; the origin when the die is not set.
    platform::Vec3 getDicePosition(Colors color) const;

    // The die object of a colour (any value but yellow, blue, red takes green); none when not set.
    platform::GameObject* diceOf(int color) const {
        switch (color) {
            case YELLOW: return diceY;
            case BLUE: return diceB;
            case RED: return diceR;
            default: return diceG;
        }
    }
};

}  // namespace CompleteProject
