#pragma once
// CFX_engine: the particle effect spawner on "EffectsScript"; shows an effect with its sound at a world
// position. The rules engine asks it for the capture, sharing, safe-square and goal effects.

#include "platform/math.h"
#include "platform/scene.h"

class CFX_engine : public platform::Component {
public:
    // Effect indices: each template's position among the spawner's children.
    int DEAD = 0;
    int SPARKS = 1;
    int HIT = 2;
    int HEARTH = 3;
    int FIREWALL = 4;
    int AURA = 5;

    // Shows effect efecto at world position coord, with its sound.
    virtual void createEffect(int /*efecto*/, platform::Vec3 /*coord*/) {}
};
