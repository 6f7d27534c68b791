#pragma once
// The keyboard: the keys the game is played with, queued by the window and handed out once per frame, and the
// keyboard focus of the interface. Tab and Shift+Tab move the focus through the controls a pointer could reach
// (in reading order), the arrows to the nearest control that way (or change a focused slider, or the entry of an
// open dropdown), and Space or Enter press the focused control as a held pointer would: down with the key, up
// with its release, so a held throw button charges. A pointer press takes the focus away. The keys the focus
// does not take are left to the scene's components (Keys::thisFrame).

#include <vector>

#include "platform/scene.h"

namespace platform {

class Selectable;

enum class Key { Space, Enter, Escape, Tab, Left, Right, Up, Down, Digit1, Digit2, Digit3, Digit4, LetterS };

struct KeyEvent {
    Key key = Key::Space;
    bool down = true;     // false: the key's release
    bool shift = false;
    bool repeat = false;  // a held key's auto-repeat
};

namespace Keys {
// From the window (or a test); applied at the next frame's input step, in order.
void queue(KeyEvent e);
// This frame's key events that the keyboard focus did not take.
const std::vector<KeyEvent>& thisFrame();
// Whether any of this frame's events is the given key going down (repeats left out).
bool pressedThisFrame(Key k);
}  // namespace Keys

namespace ui {
// The control holding the keyboard focus in the scene, or null; a control that can no longer be reached
// (hidden, covered, made inert) holds none.
Selectable* keyFocus(Scene& scene);
void setKeyFocus(Scene& scene, Selectable* control);
// Whether a pointer could press the control now: live, shown, on screen and top-most at its centre.
bool reachable(Selectable& control);
// The controls the focus can go to, in reading order: each panel (a child of the canvas) as a block, read a
// column at a time where its columns do not share rows (a form in two columns), else row by row (a table).
std::vector<Selectable*> focusableControls(Scene& scene);
}  // namespace ui

}  // namespace platform
