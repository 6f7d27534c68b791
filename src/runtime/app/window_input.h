#pragma once
// Turns SDL mouse, touch and keyboard events into the game's input: pointer presses, moves and releases queued
// for the input service, choices from an open dropdown list, and typing into the focused text field. Each press
// is handled once: mouse events that SDL makes up from touches are ignored, touches drive the pointer directly.
// A press cut off by the window losing focus ends there: its own release may never come.

#include <SDL.h>

#include <cstdint>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

class WindowInput {
public:
    // `pixelScale`: drawable pixels per window point (HiDPI windows report mouse positions in points).
    void handle(const SDL_Event& e, Scene* scene, float pixelScaleX, float pixelScaleY, int drawableW, int drawableH);

private:
    void down(Vec2 p, Scene* scene);
    void move(Vec2 p);
    void up(Vec2 p);
    void cancel();
    void key(const SDL_KeyboardEvent& e, Scene* scene);
    void text(const char* utf8, Scene* scene);

    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
    // A press that chose from a dropdown list; its moves and release go nowhere.
    bool swallowed_ = false;
};

}  // namespace platform
