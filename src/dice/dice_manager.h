#pragma once
// DiceManager: the owner of the four dice on "tablero"; puts them away and brings out the die of the seat on
// turn. Called by the rules engine and the opening roll.

#include "board/board.h"
#include "platform/scene.h"

namespace CompleteProject {

class DiceManager : public platform::Component {
public:
    // The four die objects ("diceR", "diceY", "diceG", "diceB"), set in the scene; none when absent.
    platform::GameObject* diceR = nullptr;
    platform::GameObject* diceY = nullptr;
    platform::GameObject* diceG = nullptr;
    platform::GameObject* diceB = nullptr;

    // Deactivates the four dice.
    virtual void DisableAll() {}
    // Places and activates the die of that colour, ready to throw.
    virtual void enableDiceAction(Colors /*color*/) {}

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
