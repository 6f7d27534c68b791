#include "runtime/input/input_system.h"

#include "runtime/core/runtime.h"

namespace platform {

namespace {
bool canReceive(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

// Handlers may destroy or deactivate the object, or add components to it, while they run.
template <class F>
void sendToComponents(GameObject& o, F&& call) {
    size_t n = o.components().size();
    for (size_t i = 0; i < n && i < o.components().size(); ++i) {
        if (!canReceive(o)) return;
        Component& c = *o.components()[i];
        if (c.enabled() && c.awoken()) call(c);
    }
}
}  // namespace

void InputSystem::pointerDown(Vec2 p) {
    // A down while a press is held means its release was lost; end that press first so no object stays pressed.
    if (hasPress()) pointerUp(p);
    if (ui_.pointerDown && ui_.pointerDown(p)) {
        uiOwnsPress_ = true;
        return;
    }
    std::vector<RaycastHit> hits = Input::raycastAll(Input::screenPointToRay(p));
    if (hits.empty()) return;
    pressed_ = hits.front().object;
    sendToComponents(*pressed_, [](Component& c) { c.onPointerDown(); });
}

void InputSystem::pointerMove(Vec2 p) {
    if (uiOwnsPress_ && ui_.pointerMove) ui_.pointerMove(p);
}

void InputSystem::pointerUp(Vec2 p) {
    if (uiOwnsPress_) {
        uiOwnsPress_ = false;
        if (ui_.pointerUp) ui_.pointerUp(p);
        return;
    }
    GameObject* o = std::exchange(pressed_, nullptr);
    if (o) sendToComponents(*o, [](Component& c) { c.onPointerUp(); });
}

void InputSystem::pressObject(GameObject& object) {
    if (hasPress()) pointerUp(Input::pointerPosition());
    pressed_ = &object;
    sendToComponents(object, [](Component& c) { c.onPointerDown(); });
}

void InputSystem::forget(GameObject& object) {
    if (pressed_ == &object) pressed_ = nullptr;
}

void PointerState::input() {
    downThisFrame = upThisFrame = false;
    // Events queued by the handlers below wait for the next frame.
    std::deque<PointerEvent> events;
    events.swap(pending_);
    for (const PointerEvent& e : events) {
        position = e.position;
        InputSystem* routing = e.route ? inputSystem() : nullptr;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                downThisFrame = true;
                held = true;
                if (routing) routing->pointerDown(e.position);
                break;
            case PointerEvent::Kind::Move:
                if (routing) routing->pointerMove(e.position);
                break;
            case PointerEvent::Kind::Up:
                if (held) upThisFrame = true;
                held = false;
                if (routing) routing->pointerUp(e.position);
                break;
        }
    }
}

void PointerState::objectDestroyed(GameObject& object) {
    // Objects kept across loads can be pressed too; the press is tracked by the current scene's routing.
    if (Scene* s = currentScene())
        if (auto* routing = s->findSystem<InputSystem>()) routing->forget(object);
}

PointerState* pointerState(bool create) {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (create) return &rt->persistent().system<PointerState>();
    return rt->persistent().findSystem<PointerState>();
}

InputSystem* inputSystem() {
    Scene* s = currentScene();
    return s ? &s->system<InputSystem>() : nullptr;
}

}  // namespace platform
