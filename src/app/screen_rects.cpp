/*
 * Gathers rectangles in two passes over the current scene and the runtime's persistent one:
 * interface controls first, then objects with colliders, and the latter only while a main camera
 * exists to project them. Each pass drops what is inactive or wholly off the screen before it
 * appends to one shared list. Entries for text fields borrow a pointer to the field's text, so a
 * result should be used before the interface changes.
 */
#include "app/screen_rects.h"

#include <algorithm>
#include <limits>

#include "platform/camera_rig.h"
#include "platform/input.h"
#include "runtime/core/runtime.h"

namespace brevaloapp {

using platform::GameObject;
using platform::Rect;

namespace {

// Walks from the object up to its root; one enabled group with blocksRaycasts off, at any level,
// is enough to let touches through. Disabled groups have no say.
bool blocksPointer(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const platform::DisplayGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts)
                return false;
    return true;
}

const platform::Selectable* widgetOf(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<const platform::Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

// Drawn when a graphic on the object or below it shows through its groups.
bool drawn(const GameObject& o) {
    for (auto* g : o.getComponentsInChildren<platform::Graphic>())
        if (g->enabled() && g->effectiveOpacity() > 0) return true;
    return false;
}

// Panels slid out of view park their controls beyond the screen's edges: nobody sees those.
bool onScreen(const Rect& r) {
    // The comparisons are strict, so a rectangle that merely touches an edge is out: x = -50 with
    // width 50 ends at 0 and fails.
    return r.x + r.width > 0 && r.y + r.height > 0 && r.x < float(platform::Screen::width()) &&
           r.y < float(platform::Screen::height());
}

void addControls(platform::Scene& scene, std::vector<ScreenRect>& out) {
    for (GameObject* o : platform::uiDrawOrder(scene)) {
        const platform::Selectable* w = widgetOf(*o);
        auto* r = o->getComponent<platform::UiRect>();
        if (!w || !r || !r->enabled() || !r->canvas() || !o->activeInHierarchy()) continue;
        // A live widget counts even when drawn transparent: it still takes touches.
        const bool live = w->isInteractable() && blocksPointer(*o);
        if (!live && !drawn(*o)) continue;
        const Rect rect = r->screenRect();
        if (!onScreen(rect)) continue;
        auto* toggle = dynamic_cast<const platform::Toggle*>(w);
        auto* field = dynamic_cast<const platform::InputField*>(w);
        std::string within;
        // Climbs until a named control is found; plain layout objects in between are passed over,
        // and so is an enclosing control whose name is empty.
        for (const GameObject* p = o->parent(); p && within.empty(); p = p->parent())
            if (widgetOf(*p)) within = p->name();
        out.push_back({o->name(), ScreenRect::Kind::Control, rect, w->isInteractable(), toggle ? int(toggle->isOn()) : -1,
                       field ? &field->text() : nullptr, within});
    }
}

// The screen bounds of a collider: its box's corners (or the sphere's bounding cube) seen from the main camera.
bool projectCollider(const platform::Collider& col, Rect& out) {
    platform::Vec2 lo, hi;
    if (!platform::Input::screenBox(col, lo, hi)) return false;
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// Adds at most one entry per object: the first enabled collider that projects and reaches the
// screen stands for it, and later colliders are ignored.
void addObjects(const platform::Scene& scene, std::vector<ScreenRect>& out) {
    for (const auto& owned : scene.objects()) {
        const GameObject& o = *owned;
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        for (const auto& c : o.components()) {
            auto* col = dynamic_cast<const platform::Collider*>(c.get());
            Rect r;
            if (!col || !col->enabled() || !projectCollider(*col, r) || !onScreen(r)) continue;
            out.push_back({o.name(), ScreenRect::Kind::Object, r, true, -1, nullptr, {}});
            break;
        }
    }
}

}  // namespace

std::vector<ScreenRect> screenRects(platform::Runtime& runtime) {
    std::vector<ScreenRect> out;
    platform::Scene* scene = runtime.scene();
    // Without a current scene even the persistent controls are left out.
    if (!scene) return out;
    addControls(*scene, out);
    addControls(runtime.persistent(), out);
    if (platform::Camera::main()) {
        addObjects(*scene, out);
        addObjects(runtime.persistent(), out);
    }
    return out;
}

}  // namespace brevaloapp
