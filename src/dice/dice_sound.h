#pragma once
// DiceSound: plays the die's collision sound (the AudioSource on the die) each time its body begins a contact,
// unless the player turned sound effects off. The dice kit reports the contacts.

#include "platform/scene.h"

namespace CompleteProject {

class DiceSound : public platform::Component {
public:
    void onCollisionEnter(platform::GameObject& other, float impulse) override;
};

}  // namespace CompleteProject
