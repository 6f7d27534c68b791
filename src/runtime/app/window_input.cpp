#include "runtime/app/window_input.h"

#include <string>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "runtime/render/gl/ui_painter.h"

namespace platform {

namespace {

bool isTouchMouse(Uint32 which) { return which == SDL_TOUCH_MOUSEID; }

// The game's key for an SDL key, or false for one it does not use. Alt+Enter is the window's (fullscreen).
bool gameKey(const SDL_Keysym& k, Key& out) {
    switch (k.sym) {
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (k.mod & KMOD_ALT) return false;
        out = Key::Enter;
        return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_TAB: out = Key::Tab; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_1:
    case SDLK_KP_1: out = Key::Digit1; return true;
    case SDLK_2:
    case SDLK_KP_2: out = Key::Digit2; return true;
    case SDLK_3:
    case SDLK_KP_3: out = Key::Digit3; return true;
    case SDLK_4:
    case SDLK_KP_4: out = Key::Digit4; return true;
    case SDLK_s: out = Key::LetterS; return (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    default: return false;
    }
}

}  // namespace

void WindowInput::handle(const SDL_Event& e, Scene* scene, float sx, float sy, int dw, int dh) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (isTouchMouse(e.button.which) || e.button.button != SDL_BUTTON_LEFT || fingerHeld_) return;
        mouseHeld_ = true;
        down({float(e.button.x) * sx, float(e.button.y) * sy}, scene);
        return;
    case SDL_MOUSEMOTION:
        if (isTouchMouse(e.motion.which) || !mouseHeld_) return;
        move({float(e.motion.x) * sx, float(e.motion.y) * sy});
        return;
    case SDL_MOUSEBUTTONUP:
        if (isTouchMouse(e.button.which) || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) return;
        mouseHeld_ = false;
        up({float(e.button.x) * sx, float(e.button.y) * sy});
        return;
    case SDL_FINGERDOWN:
        // The first finger is the pointer; others are ignored until it lifts.
        if (fingerHeld_ || mouseHeld_) return;
        fingerHeld_ = true;
        finger_ = e.tfinger.fingerId;
        down({e.tfinger.x * float(dw), e.tfinger.y * float(dh)}, scene);
        return;
    case SDL_FINGERMOTION:
        if (!fingerHeld_ || e.tfinger.fingerId != finger_) return;
        move({e.tfinger.x * float(dw), e.tfinger.y * float(dh)});
        return;
    case SDL_FINGERUP:
        if (!fingerHeld_ || e.tfinger.fingerId != finger_) return;
        fingerHeld_ = false;
        up({e.tfinger.x * float(dw), e.tfinger.y * float(dh)});
        return;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN)
            cancel();
        return;
    case SDL_APP_WILLENTERBACKGROUND:
        cancel();
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(e.key, scene);
        return;
    case SDL_TEXTINPUT:
        text(e.text.text, scene);
        return;
    default:
        return;
    }
}

void WindowInput::down(Vec2 p, Scene* scene) {
    swallowed_ = false;
    if (scene) {
        // A press of the pointer takes the keyboard focus away, as on every desktop.
        ui::setKeyFocus(*scene, nullptr);
        // A press elsewhere ends the editing of a text field, as leaving a field does on every platform.
        if (InputField* f = gl::UiPainter::focusedField(*scene)) {
            auto* r = f->gameObject().getComponent<UiRect>();
            if (!r || !r->screenRect().contains(p)) f->endEdit();
        }
        gl::DropdownList list = gl::UiPainter::openDropdown(*scene);
        if (list.dropdown) {
            int option = list.optionAt(p);
            auto* r = list.dropdown->gameObject().getComponent<UiRect>();
            bool onBox = r && r->screenRect().contains(p);
            if (option >= 0) {
                list.dropdown->select(option);
                swallowed_ = true;
                return;
            }
            // Pressing beside the list closes it; a press on the box itself closes it by its own click.
            if (!onBox) list.dropdown->click();
        }
    }
    Input::queuePointerDown(p);
}

void WindowInput::move(Vec2 p) {
    if (!swallowed_) Input::queuePointerMove(p);
}

void WindowInput::up(Vec2 p) {
    if (swallowed_) {
        swallowed_ = false;
        return;
    }
    Input::queuePointerUp(p);
}

void WindowInput::cancel() {
    if (!mouseHeld_ && !fingerHeld_) return;
    mouseHeld_ = fingerHeld_ = false;
    // Off the window, so the press ends without clicking the button it started on; an object that was pressed
    // still hears its release, as when the finger slides off before lifting.
    up({-1, -1});
}

void WindowInput::key(const SDL_KeyboardEvent& e, Scene* scene) {
    if (!scene) return;
    InputField* f = gl::UiPainter::focusedField(*scene);
    if (!f || e.type != SDL_KEYDOWN) {
        // Keys go to the game unless a text field is being typed in; a release always does, so a key held
        // into a field still ends its press.
        Key k;
        if (gameKey(e.keysym, k) && (!f || e.type == SDL_KEYUP))
            Keys::queue({k, e.type == SDL_KEYDOWN, (e.keysym.mod & KMOD_SHIFT) != 0, e.repeat != 0});
        return;
    }
    switch (e.keysym.sym) {
    case SDLK_BACKSPACE: f->deleteBeforeCaret(); return;
    case SDLK_DELETE: f->deleteAfterCaret(); return;
    case SDLK_LEFT: f->moveCaret(-1); return;
    case SDLK_RIGHT: f->moveCaret(1); return;
    case SDLK_HOME: f->setCaret(0); return;
    case SDLK_END: f->setCaret(f->length()); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
        f->endEdit();
        return;
    case SDLK_TAB:
        // Tab leaves the field for the next control.
        f->endEdit();
        ui::setKeyFocus(*scene, f);
        Keys::queue({Key::Tab, true, (e.keysym.mod & KMOD_SHIFT) != 0, false});
        return;
    default:
        return;
    }
}

void WindowInput::text(const char* utf8, Scene* scene) {
    if (!scene || !utf8) return;
    if (InputField* f = gl::UiPainter::focusedField(*scene)) f->insertAtCaret(utf8);
}

}  // namespace platform
