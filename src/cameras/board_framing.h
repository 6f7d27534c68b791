#pragma once
// BoardFraming, on the main camera "Camera": fits the cameras that show the whole board to the part of the
// screen the layout leaves to the board (Camera::viewWindow), whatever the screen's shape. The side cameras are
// tilted down more steeply on a window taller than wide, so the far side of the board is not squeezed, and
// every whole-board camera's picture is zoomed and shifted so that the board spans the window. Close-up, throw
// and follow cameras are left as they are: they frame their own spot inside the same window.

#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {
class VirtualCamera;
}

namespace CompleteProject {

class BoardFraming : public platform::Component {
public:
    // The board's top face: its centre and half its side.
    platform::Vec3 centre{};
    float half = 1;
    // Side cameras stand this far from the centre; their height follows the window's shape until the user moves
    // the height slider.
    float sideDistance = 10;
    std::vector<platform::VirtualCamera*> sideCameras;
    std::vector<platform::VirtualCamera*> topCameras;
    // Share of the window left free around the board.
    float margin = 0.015f;

    // The pitch (degrees) of the side cameras for a view window of that width-to-height ratio.
    static float sidePitch(float windowAspect);
    // The zoom and shift that make the board span the window, for a camera at that pose and lens, seen through
    // a perspective or an orthographic projection.
    void fit(platform::VirtualCamera& camera, bool orthographic, float windowAspect) const;

    void lateUpdate(float dt) override;

private:
    void tiltSideCameras(float windowAspect);
    float tiltedFor_ = -1;     // the window ratio the side cameras were last tilted for
    float heightSet_ = -1;     // the height they were given then
};

}  // namespace CompleteProject
