#pragma once
// LandingMarker: the look of the marker that shows where the chosen token would land ("GhostToken"): a
// see-through pawn in the colour of the seat on turn standing on a dark disc, so that it reads on the white
// squares as well as on the coloured ones. The engine places and hides the marker; this follows the seat on
// turn each frame. The game scene's art gives the marker its two meshes, the pawn first.

#include "platform/scene.h"

namespace platform {
class MeshRenderer;
}

namespace CompleteProject {

class GameEngine;

class LandingMarker : public platform::Component {
public:
    static constexpr float kBodyOpacity = 0.8f;

    void start() override;
    void lateUpdate(float dt) override;

private:
    GameEngine* engine_ = nullptr;
    platform::MeshRenderer* body_ = nullptr;
};

}  // namespace CompleteProject
