#pragma once
// KeyboardPlay: the game played from a desktop keyboard, beside the interface on "InterfaceHolder". Space or
// Enter held and released charge and throw as the throw button does (when no control holds the keyboard focus;
// each throw awaited frees the keys of the focus left from before); 1 to 4 pick the seat on turn's first to
// fourth token, a second press plays it; S asks for a suggestion where the hints offer one; Escape closes the
// dialog or panel that is open, or else opens the options. Ctrl+Q, which closes the window keeping the match,
// is the window's own.

#include "platform/keys.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace CompleteProject {

class GameInterface;
class HintMarks;

class KeyboardPlay : public platform::Component {
public:
    void start() override;
    void update(float dt) override;
    void lateUpdate(float dt) override;

    GameInterface* interf = nullptr;

private:
    void back();
    void pickToken(int k);
    platform::Button* throwButton() const;
    HintMarks* hints_ = nullptr;
    bool throwAwaited_ = false;
    bool throwHeld_ = false;
    platform::Key throwKey_ = platform::Key::Space;
    platform::Vec2 throwAt_{};
};

}  // namespace CompleteProject
