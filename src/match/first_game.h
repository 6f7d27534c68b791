#pragma once
// FirstGame: the opening roll on "tablero"; every seat throws once and the highest starts the main game.
// The round manager routes die values to it and moves it on when a seat surrenders.

#include "board/board.h"
#include "platform/scene.h"

namespace CompleteProject {

class FirstGame : public platform::Component {
public:
    // A die has settled during the opening roll with value v for colour c.
    virtual void setDiceFirstGame(int /*v*/, Colors /*c*/) {}
    // Moves on to the next seat to throw.
    virtual void nextTurn() {}
};

}  // namespace CompleteProject
