#pragma once
// MaterialAnimator: scrolls the main texture of a list of scene materials diagonally over real time.
// Set up by the scene; nothing else talks to it.

#include <vector>

#include "platform/scene.h"

namespace platform {
class Material;
}

class MaterialAnimator : public platform::Component {
public:
    struct MaterialEntry {
        platform::Material* material = nullptr;
        float speed = 0.1f;
    };

    std::vector<MaterialEntry> materials;

    void update(float dt) override;
    // The offsets for t seconds of running time: (t x speed, t x speed) for each entry.
    void scroll(double t);
};
