#pragma once
// CamManager: the camera director on "Camera" that picks the live virtual camera for the seat on turn, the
// rolling die and the moving token. The rules engine and the round manager ask it for those shots.

#include <string>

#include "platform/scene.h"

namespace CompleteProject {

class CamManager : public platform::Component {
public:
    // Tap to zoom is enabled; set by Init the first time a seat is chosen in the opening roll.
    bool inited = false;

    virtual void Init() { inited = true; }
    // The side camera of seat idx (3D view, dice evaluation).
    virtual void setSideCam(int /*idx*/) {}
    // The top camera of seat idx's colour (2D view, dice evaluation).
    virtual void setTopCam(int /*idx*/) {}
    // Follows the token object of that name while it walks.
    virtual void setFollowCam(const std::string& /*name*/) {}
    // The shot before seat idx throws.
    virtual void SetPreLaunchCam(int /*idx*/) {}
};

}  // namespace CompleteProject
