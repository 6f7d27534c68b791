/*
 * Converts between screen pixels and world space through the main camera, casts rays at colliders,
 * and feeds pointer presses to the game. Queued pointer events wait in PointerState until its next
 * input step, whereas press and release call the current scene's InputSystem at once and then
 * queue an unrouted event so that the pointer state shows them too. The pointer queries read that
 * state without creating it. Ray casts cover the current scene and the persistent objects and
 * return the nearest hit first, which is the one InputSystem::pointerDown presses.
 */
#include <algorithm>
#include <cmath>

#include "platform/camera_rig.h"
#include "platform/input.h"
#include "runtime/core/runtime.h"
#include "runtime/input/input_system.h"

namespace platform {

namespace Screen {
namespace {
int gWidth = kDefaultWidth;
int gHeight = kDefaultHeight;
float gRatio = 1;
Insets gSafe;
float edge(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace
int width() { return gWidth; }
int height() { return gHeight; }
void setSize(int w, int h) {
    // Sizes below 1 leave the old values in place, so aspect() and the pixel conversions can't
    // divide by zero.
    if (w < 1 || h < 1) return;
    gWidth = w;
    gHeight = h;
}
float pixelRatio() { return gRatio; }
void setPixelRatio(float ratio) {
    if (std::isfinite(ratio) && ratio > 0) gRatio = ratio;
}
Insets safeArea() { return gSafe; }
void setSafeArea(Insets i) { gSafe = {edge(i.left), edge(i.top), edge(i.right), edge(i.bottom)}; }
}  // namespace Screen

namespace Input {

namespace {
float aspect() { return float(Screen::width()) / float(Screen::height()); }

void collectHits(const Scene& scene, const Ray& ray, float maxDistance, std::vector<RaycastHit>& out) {
    for (const auto& owned : scene.objects()) {
        GameObject& o = *owned;
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        for (const auto& c : o.components()) {
            auto* col = dynamic_cast<const Collider*>(c.get());
            float d;
            // raycast writes d only when it returns true, so the push below must stay behind this
            // test.
            if (!col || !col->enabled() || !col->raycast(ray, maxDistance, d)) continue;
            out.push_back({&o, o.tag(), o.name(), ray.at(d), d});
        }
    }
}

// The collider a direct press aims at: the object's own, enabled, on an active object.
const Collider* touchCollider(GameObject& object) {
    if (object.destroyed() || !object.activeInHierarchy()) return nullptr;
    for (const auto& c : object.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->enabled()) return col;
    return nullptr;
}

Vec2 screenPointOf(const Collider& col) {
    Vec3 s = worldToScreenPoint(col.worldCenter());
    return {s.x, s.y};
}

// Direct presses reach their object at once; the echo lets the next frame's pointer state show them.
void echo(PointerEvent::Kind kind, Vec2 p) {
    if (PointerState* ps = pointerState(true)) ps->queue({kind, p, false});
}

void queueRouted(PointerEvent::Kind kind, Vec2 p) {
    if (PointerState* ps = pointerState(true)) ps->queue({kind, p, true});
}
}  // namespace

// Pixel y grows downward and view y upward, so y is flipped: on an 800 by 600 screen, pixel (400,
// 150) gives (0, 0.5) before lensPoint.
Ray screenPointToRay(Vec2 px) {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    // The same lens as the drawing's (Camera::projectionMatrix): the point seen in the view window, whose
    // lens is widened when the window is taller than wide.
    const Vec2 p = cam->lensPoint({2.0f * px.x / float(Screen::width()) - 1.0f, 1.0f - 2.0f * px.y / float(Screen::height())});
    const float lensAspect = cam->windowAspect(aspect());
    const Transform& t = cam->transform();
    Vec3 right = t.right(), up = t.up(), forward = t.forward();
    const float stretch = Camera::verticalStretch(lensAspect);
    // Orthographic rays all run along forward and differ in origin: with h 5, lensAspect 2 and p
    // (0.5, 0.5) the origin moves 5 right and 2.5 up.
    if (cam->orthographic) {
        float h = cam->orthographicSize * stretch;
        return {t.position() + right * (p.x * h * lensAspect) + up * (p.y * h), forward.normalized()};
    }
    // Perspective rays share the camera position and differ in direction: a 90 degree field of
    // view with stretch 1 gives tanHalf 1, so p.y = 1 tilts the ray 45 degrees up.
    float tanHalf = std::tan(cam->fieldOfView * kDegToRad * 0.5f) * stretch;
    Vec3 dir = forward + right * (p.x * tanHalf * lensAspect) + up * (p.y * tanHalf);
    return {t.position(), dir.normalized()};
}

Vec3 worldToScreenPoint(Vec3 world) {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    Vec3 ndc = cam->viewProjection(aspect()).transformPoint(world);
    const Transform& t = cam->transform();
    // Depth is measured along the camera's forward axis and is negative behind it, which screenBox
    // relies on to refuse such corners.
    float depth = dot(world - t.position(), t.forward());
    return {(ndc.x + 1.0f) * 0.5f * float(Screen::width()), (1.0f - ndc.y) * 0.5f * float(Screen::height()), depth};
}

bool screenBox(const Collider& col, Vec2& lo, Vec2& hi) {
    if (!Camera::main()) return false;
    const Transform& t = col.transform();
    Vec3 half = col.size() * 0.5f;
    if (col.shape() == Collider::Shape::Sphere) half = {col.radius(), col.radius(), col.radius()};
    // Inverted bounds let the first corner replace both. A false return can leave lo and hi half
    // built, so callers must check the result.
    lo = {1e30f, 1e30f};
    hi = {-1e30f, -1e30f};
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: i = 5 is the corner at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{col.center().x + ((i & 1) ? half.x : -half.x), col.center().y + ((i & 2) ? half.y : -half.y),
                         col.center().z + ((i & 4) ? half.z : -half.z)};
        const Vec3 s = worldToScreenPoint(t.transformPoint(local));
        if (s.z <= 0) return false;   // partly behind the camera: no sensible box
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return true;
}

std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    Runtime* rt = Runtime::current();
    if (!rt || ray.direction.sqrMagnitude() < 1e-12f) return hits;
    if (rt->scene()) collectHits(*rt->scene(), ray, maxDistance, hits);
    collectHits(rt->persistent(), ray, maxDistance, hits);
    // Stability keeps scene objects ahead of persistent ones at equal distance, since they were
    // collected first.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool pointerDownThisFrame() {
    const PointerState* ps = pointerState(false);
    return ps && ps->downThisFrame;
}
bool pointerUpThisFrame() {
    const PointerState* ps = pointerState(false);
    return ps && ps->upThisFrame;
}
bool pointerHeld() {
    const PointerState* ps = pointerState(false);
    return ps && ps->held;
}
Vec2 pointerPosition() {
    const PointerState* ps = pointerState(false);
    return ps ? ps->position : Vec2{};
}

void queuePointerDown(Vec2 p) { queueRouted(PointerEvent::Kind::Down, p); }
void queuePointerMove(Vec2 p) { queueRouted(PointerEvent::Kind::Move, p); }
void queuePointerUp(Vec2 p) { queueRouted(PointerEvent::Kind::Up, p); }

bool press(GameObject& object) {
    const Collider* col = touchCollider(object);
    InputSystem* routing = inputSystem();
    if (!col || !routing) return false;
    // The point is taken before pressObject, whose handlers may destroy the object and its
    // collider.
    Vec2 p = screenPointOf(*col);
    routing->pressObject(object);
    echo(PointerEvent::Kind::Down, p);
    return true;
}

bool release(GameObject& object) {
    InputSystem* routing = inputSystem();
    if (!routing || !routing->hasPress()) return false;
    // The object only supplies the position; the release ends whatever press the routing holds. If
    // a handler deactivated the object, the last pointer position stands in.
    const Collider* col = touchCollider(object);
    Vec2 p = col ? screenPointOf(*col) : pointerPosition();
    routing->pointerUp(p);
    echo(PointerEvent::Kind::Up, p);
    return true;
}

// The press and the release are both routed before this returns true; the next input step then
// reports a down and an up in the same frame.
bool touch(GameObject& object) { return press(object) && release(object); }

GameObject* pressedObject() {
    Scene* s = currentScene();
    // The result is also null while the interface owns the press, because only a pressed object is
    // recorded there.
    const InputSystem* routing = s ? s->findSystem<InputSystem>() : nullptr;
    return routing ? routing->pressed() : nullptr;
}

std::vector<GameObject*> uiHitTest(Vec2 p) {
    Scene* s = currentScene();
    const InputSystem* routing = s ? s->findSystem<InputSystem>() : nullptr;
    if (!routing || !routing->uiHandler().hitTest) return {};
    return routing->uiHandler().hitTest(p);
}

void setUiHandler(Scene& scene, UiHandler handler) { scene.system<InputSystem>().setUiHandler(std::move(handler)); }

}  // namespace Input

}  // namespace platform
