#include "interface/keyboard_play.h"

#include "board/game_player.h"
#include "board/game_token.h"
#include "engine/game_engine.h"
#include "interface/game_interface.h"
#include "interface/hint_marks.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace CompleteProject {

using platform::Key;

void KeyboardPlay::start() {
    if (!interf) interf = gameObject().getComponent<GameInterface>();
    if (platform::GameObject* o = gameObject().scene().findIncludingInactive("HintMarks")) hints_ = o->getComponent<HintMarks>();
}

platform::Button* KeyboardPlay::throwButton() const {
    auto* button = interf->btDice ? interf->btDice->getComponent<platform::Button>() : nullptr;
    return button && platform::ui::reachable(*button) ? button : nullptr;
}

void KeyboardPlay::lateUpdate(float /*dt*/) {
    // Each throw awaited begins with the keys free: whatever control kept the focus since (the message line's
    // close button, a token button), Space and Enter throw. Told by the throw button coming out, this frame,
    // before the keys of the next one reach the focus.
    const bool awaited = interf && interf->btDice && interf->btDice->activeInHierarchy();
    if (awaited && !throwAwaited_) platform::ui::setKeyFocus(gameObject().scene(), nullptr);
    throwAwaited_ = awaited;
}

void KeyboardPlay::update(float /*dt*/) {
    if (!interf) return;
    for (const platform::KeyEvent& e : platform::Keys::thisFrame()) {
        switch (e.key) {
        case Key::Space:
        case Key::Enter: {
            if (!e.down) {
                if (throwHeld_ && e.key == throwKey_) {
                    throwHeld_ = false;
                    platform::Input::queuePointerUp(throwAt_);
                }
                break;
            }
            if (e.repeat || throwHeld_ || !throwButton()) break;
            // The key holds the throw button as a finger would, so it charges and throws the same way.
            const auto* r = interf->btDice->getComponent<platform::UiRect>();
            if (!r) break;
            throwHeld_ = true;
            throwKey_ = e.key;
            throwAt_ = r->screenRect().center();
            platform::Input::queuePointerDown(throwAt_);
            break;
        }
        case Key::Digit1:
        case Key::Digit2:
        case Key::Digit3:
        case Key::Digit4:
            if (e.down && !e.repeat) pickToken(int(e.key) - int(Key::Digit1));
            break;
        case Key::Escape:
            if (e.down && !e.repeat) back();
            break;
        case Key::LetterS:
            if (e.down && !e.repeat && hints_ && hints_->btSuggest && hints_->btSuggest->activeInHierarchy())
                hints_->OnbtSuggestClick();
            break;
        default: break;
        }
    }
}

void KeyboardPlay::pickToken(int k) {
    GameEngine* engine = interf->engine;
    if (interf->windowOver || !engine || !engine->currentPlayer || engine->currentPlayer->playerIsBot) return;
    const int slot = 4 * int(engine->currentPlayer->gameColor) + k;
    if (slot >= 0 && slot < 16 && engine->fichas[size_t(slot)]) engine->fichas[size_t(slot)]->SelectToken();
}

void KeyboardPlay::back() {
    if (interf->pendingConfirm() != GameInterface::Confirm::None) {
        interf->OnbtConfirmNoClick();
        return;
    }
    const std::string& open = interf->openPanel();
    if (open == "PanelOptions") interf->OnbtExitOptionsClick();
    else if (open == "PanelPlayer") interf->OnbtClosePlayerOptionsClick();
    else if (open == "PanelResults") interf->OnbtCloseResultsClick();
    else if (!interf->windowOver && interf->btConfig)
        if (auto* b = interf->btConfig->getComponent<platform::Button>(); b && b->isInteractable()) interf->OnbtConfigClick();
}

}  // namespace CompleteProject
