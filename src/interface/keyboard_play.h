#pragma once
// KeyboardPlay: the game played from a desktop keyboard, beside the interface on "InterfaceHolder". Space or
// Enter held and released charge and throw as the throw button does (when no control holds the keyboard focus);
// 1 to 4 pick the seat on turn's first to fourth token, a second press plays it; Escape closes the dialog or
// panel that is open, or else opens the options.

#include "platform/keys.h"
#include "platform/scene.h"

namespace CompleteProject {

class GameInterface;

class KeyboardPlay : public platform::Component {
public:
    void start() override;
    void update(float dt) override;

    GameInterface* interf = nullptr;

private:
    void back();
    void pickToken(int k);
    bool throwHeld_ = false;
    platform::Key throwKey_ = platform::Key::Space;
    platform::Vec2 throwAt_{};
};

}  // namespace CompleteProject
