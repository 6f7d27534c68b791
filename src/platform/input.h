#pragma once
// Pointer input and picking: the screen size, touch colliders, rays from the main camera through screen points,
// ray casts against the colliders, the primary pointer's state this frame, and the routing of presses and
// releases to the interface or to the object pressed. Mouse and touch both drive the one primary pointer.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

// The size of the drawing surface in pixels. The window sets it; headless runs keep the default or set their own.
namespace Screen {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int width();
int height();
// Sizes below one pixel are ignored.
void setSize(int width, int height);

// Device pixels per CSS pixel (the browser's devicePixelRatio; the drawable over the window size on a desktop).
// Layout sizes are in CSS pixels, so a control keeps its size to the eye on any density. Values that are not a
// positive number are ignored; 1 until set.
float pixelRatio();
void setPixelRatio(float ratio);

// The part of each edge, in pixels, that the device covers or rounds off (notches, home bars). The browser
// reads it from the page's safe-area insets; a desktop window has none. Negative or non-finite values count
// as 0.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};
Insets safeArea();
void setSafeArea(Insets insets);
}  // namespace Screen

struct Ray {
    Vec3 origin{};
    Vec3 direction{};   // unit length; zero when no ray could be made (no main camera)
    Vec3 at(float distance) const { return origin + direction * distance; }
};

// The touch shape of a token, a die or the board: a box or a sphere in the object's local frame, so it turns and
// scales with the object. Only enabled colliders of active objects are hit.
class Collider : public Component {
public:
    enum class Shape { Box, Sphere };
    struct Box {
        Vec3 center{};
        Vec3 size{1, 1, 1};
    };
    struct Sphere {
        Vec3 center{};
        float radius = 0.5f;
    };

    Collider() = default;
    explicit Collider(Box b) { setBox(b.center, b.size); }
    explicit Collider(Sphere s) { setSphere(s.center, s.radius); }

    void setBox(Vec3 center, Vec3 size);
    void setSphere(Vec3 center, float radius);
    Shape shape() const { return shape_; }
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    float radius() const { return radius_; }

    // The shape's centre in world space.
    Vec3 worldCenter() const;
    // Distance along the ray to where it enters the shape; false when it misses, starts inside or is farther
    // than maxDistance.
    bool raycast(const Ray& ray, float maxDistance, float& distance) const;

private:
    Shape shape_ = Shape::Box;
    Vec3 center_{};
    Vec3 size_{1, 1, 1};
    float radius_ = 0.5f;
};

struct RaycastHit {
    GameObject* object = nullptr;
    std::string tag, name;
    Vec3 point{};
    float distance = 0;
};

// The interface's side of pointer routing, registered by the UI system of a scene. Each callback may be empty.
struct UiHandler {
    std::function<bool(Vec2)> pointerDown;                   // true when the interface took the press
    std::function<void(Vec2)> pointerMove;                   // while the interface holds the press
    std::function<void(Vec2)> pointerUp;                     // the release of a press the interface took
    std::function<std::vector<GameObject*>(Vec2)> hitTest;   // interface objects under a point, top-most first
};

namespace Input {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A ray from the main camera through a screen point in pixels (0,0 top-left, y growing downward). Perspective
// rays start at the camera, orthographic ones on its plane; both point into the view.
Ray screenPointToRay(Vec2 screenPx);
// Where a world point shows on screen: x, y in pixels as above, z its depth in front of the main camera.
Vec3 worldToScreenPoint(Vec3 world);
// Every collider the ray enters within maxDistance, nearest first.
std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity);

// The primary pointer as the input step of this frame left it.
bool pointerDownThisFrame();
bool pointerUpThisFrame();
bool pointerHeld();
Vec2 pointerPosition();

// Pointer events from the window or the protocol; applied in order at the next frame's input step.
void queuePointerDown(Vec2 screenPx);
void queuePointerMove(Vec2 screenPx);
void queuePointerUp(Vec2 screenPx);

// Direct presses on an object's collider, for tests and the protocol. They reach the object at once, without
// going through the interface or what stands in front of it, and the next frame's pointer state shows them at
// the object's screen point. False (nothing happens) when the object has no enabled collider or is inactive.
bool press(GameObject& object);
// Ends the current press over the object; the release goes to the object that was pressed, as a real one does.
bool release(GameObject& object);
// press, then release.
bool touch(GameObject& object);
// The object holding the current press, or null.
GameObject* pressedObject();

// The screen box (top-left corner and bottom-right corner, in pixels) of a collider's shape as the main camera
// shows it; false when it is partly behind the camera, or there is no camera.
bool screenBox(const Collider& collider, Vec2& topLeft, Vec2& bottomRight);

// The interface objects under a screen point (empty without an interface).
std::vector<GameObject*> uiHitTest(Vec2 screenPx);
// Registers the interface's routing for a scene; an empty handler removes it.
void setUiHandler(Scene& scene, UiHandler handler);
}  // namespace Input

}  // namespace platform
