#pragma once
// InputBlock: whether the scene's objects take touches now. While a panel of the interface covers the board (the
// options, a seat's panel, the results, a question), the dice, the tokens and tap to zoom ignore presses and the
// turn timer pauses. The interface says when it covers the board; the objects ask here, and need not know the
// interface. One per scene: scene.system<InputBlock>().

#include <functional>

#include "platform/scene.h"

namespace platform {

class InputBlock : public SceneSystem {
public:
    explicit InputBlock(Scene& scene);

    // What tells whether the board is covered now; none (the default) never blocks. The one who sets it takes
    // it away (setCovered({})) before it goes.
    void setCovered(std::function<bool()> covered);
    // True while the board is covered: touches on the scene's objects are to be ignored.
    bool blocked() const;

private:
    std::function<bool()> covered_;
};

// The block of the object's scene.
bool inputBlocked(GameObject& object);

}  // namespace platform
