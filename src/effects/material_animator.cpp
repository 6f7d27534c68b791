// Texture scrolling: the offset is a function of the running time alone, so it never drifts with frame rate.

#include "effects/material_animator.h"

#include "platform/resources.h"
#include "platform/time.h"

void MaterialAnimator::update(float /*dt*/) { scroll(platform::Time::realtimeSinceStartup()); }

void MaterialAnimator::scroll(double t) {
    for (const MaterialEntry& e : materials) {
        if (!e.material) continue;
        const float o = float(t * e.speed);
        e.material->setTextureOffset({o, o});
    }
}
