#pragma once
// DiceRoller: one physical die, thrown by a press, the throw button, a bot or the timer; it delivers its resting
// value once to the round manager. The engine reads valueSent before it passes the turn.

#include "platform/scene.h"

namespace CompleteProject {

class DiceRoller : public platform::Component {
public:
    // The value of the current throw has been delivered; false from the throw until delivery.
    bool valueSent = false;

    // Throws this die.
    virtual void lanzar() {}
};

}  // namespace CompleteProject
