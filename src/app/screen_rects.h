#pragma once
// Screen rectangles of what a player sees and can touch: every visible interface control and every touch shape
// of the scene, by object name. The protocol's `rects` answers them, so tests can aim real touches at them and
// check that no control leaves the screen or covers another.

#include <string>
#include <vector>

#include "platform/ui.h"

namespace platform {
class Runtime;
}

namespace brevaloapp {

struct ScreenRect {
    enum class Kind { Control, Object };
    std::string name;
    Kind kind = Kind::Control;
    platform::Rect rect;        // screen pixels, top-left origin
    bool interactable = true;   // controls: whether a touch would act on it now
    int on = -1;                // toggles: 1 on, 0 off; -1 for anything else
    const std::string* text = nullptr;   // text fields: what the field holds
    std::string within;         // controls: the nearest enclosing control (a panel's own button lies on it), or empty
};

// Controls of the runtime's scene (back to front, as drawn), then touchable objects (tokens, dice, the board)
// whose touch shape lies in front of the main camera; only what reaches onto the screen (a panel slid out of view
// is not seen). Empty without a scene.
std::vector<ScreenRect> screenRects(platform::Runtime& runtime);

}  // namespace brevaloapp
