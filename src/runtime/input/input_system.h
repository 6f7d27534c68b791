#pragma once
// Pointer routing at the input step. PointerState lives with the objects kept across scene loads, so a queued
// event or a held pointer outlives a scene change; it applies the queued events each frame and hands them to the
// InputSystem of the current scene, which owns what belongs to the scene: the pressed object and the UI handler.

#include <deque>
#include <utility>

#include "platform/input.h"
#include "platform/scene.h"

namespace platform {

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind = Kind::Down;
    Vec2 position{};
    // False for the echo of a direct press, which already reached its object and only shows in the state.
    bool route = true;
};

class InputSystem : public SceneSystem {
public:
    explicit InputSystem(Scene&) {}

    void pointerDown(Vec2 screenPx);
    void pointerMove(Vec2 screenPx);
    void pointerUp(Vec2 screenPx);
    // A press that goes to the object without a ray cast (Input::press).
    void pressObject(GameObject& object);
    bool hasPress() const { return pressed_ || uiOwnsPress_; }
    GameObject* pressed() const { return pressed_; }

    void setUiHandler(UiHandler handler) { ui_ = std::move(handler); }
    const UiHandler& uiHandler() const { return ui_; }

    void objectDestroyed(GameObject& object) override { forget(object); }
    void forget(GameObject& object);

private:
    GameObject* pressed_ = nullptr;
    bool uiOwnsPress_ = false;
    UiHandler ui_;
};

class PointerState : public SceneSystem {
public:
    explicit PointerState(Scene&) {}

    void queue(PointerEvent e) { pending_.push_back(e); }
    void input() override;
    void objectDestroyed(GameObject& object) override;

    bool downThisFrame = false;
    bool upThisFrame = false;
    bool held = false;
    Vec2 position{};

private:
    std::deque<PointerEvent> pending_;
};

// The pointer state of the running runtime; created on first use, null without a runtime.
PointerState* pointerState(bool create);
// The routing of the current scene; null without a scene.
InputSystem* inputSystem();

}  // namespace platform
