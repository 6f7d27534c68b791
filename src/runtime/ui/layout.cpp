// Canvas scaling, widget rectangles and the display-group chain.

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"

namespace platform {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The rectangle a widget is laid out in: the nearest ancestor rectangle or canvas. Objects in between that
// carry neither are looked through.
Rect parentRect(const GameObject& object) {
    // The canvas is tested first, since an object can carry both. With neither above it, the
    // result is an empty rectangle at the origin, and the widget is placed by its position and
    // sizeDelta alone.
    for (GameObject* p = object.parent(); p; p = p->parent()) {
        if (auto* c = p->getComponent<Canvas>()) return c->canvasRect();
        if (auto* r = p->getComponent<UiRect>()) return r->canvasRect();
    }
    return {};
}

}  // namespace

// --- Canvas ----------------------------------------------------------------------------------------------------

void Canvas::setScreenSize(Vec2 size) {
    // The negated comparisons also catch NaN. A rejected size leaves the previous one in force.
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    screenSize_ = size;
    ownSize_ = true;
}

Vec2 Canvas::screenSize() const {
    if (ownSize_) return screenSize_;
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    // The result runs from the pixel ratio to twice that: a short side of up to kGrowFrom gives
    // the ratio itself, and it grows in proportion until it is doubled.
    if (scaling == Scaling::Device) {
        const float ratio = Screen::pixelRatio();
        Vec2 screen = screenSize();
        const float shortCss = std::min(screen.x, screen.y) / ratio;
        return ratio * std::clamp(shortCss / kGrowFrom, 1.0f, 2.0f);
    }
    // Without a usable reference the logarithms below have no meaning, so one unit is one pixel.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0)) return 1;
    Vec2 screen = screenSize();
    // Mixing in log space makes opposite ratios cancel: twice the width and half the height at m =
    // 0.5 give (1 + -1) / 2 = 0, a scale of 1.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

// The screen in canvas units: 2000 pixels at scale 2 are 1000 units.
Rect Canvas::canvasRect() const {
    float s = scaleFactor();
    Vec2 screen = screenSize();
    return {0, 0, screen.x / s, screen.y / s};
}

// --- UiRect ----------------------------------------------------------------------------------------------------

Vec2 UiRect::anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void UiRect::setAnchoredPosition(Vec2 p) {
    Vec3 old = transform().localPosition();
    // Depth is kept, as only the plane position is set.
    transform().setLocalPosition({p.x, p.y, old.z});
}

Canvas* UiRect::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

// Anchors span part of the parent, and sizeDelta is added to that span. In a parent 400 wide at x
// 0, anchors 0.25 and 0.75 give 100..300; a sizeDelta of -20 leaves 180. With pivot 0.5 and
// position 10 the pivot lies at 210 and the left edge at 120.
Rect UiRect::canvasRect() const {
    if (auto* own = gameObject().getComponent<Canvas>()) return own->canvasRect();
    Rect p = parentRect(gameObject());
    Vec2 lo{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
    Vec2 hi{p.x + anchorMax.x * p.width, p.y + anchorMax.y * p.height};
    Vec3 scale = transform().localScale();
    // The absolute value keeps the size positive when a negative scale mirrors the widget.
    float w = std::fabs(((hi.x - lo.x) + sizeDelta.x) * scale.x);
    float h = std::fabs(((hi.y - lo.y) + sizeDelta.y) * scale.y);
    Vec2 pos = anchoredPosition();
    float px = lo.x + (hi.x - lo.x) * pivot.x + pos.x;
    float py = lo.y + (hi.y - lo.y) * pivot.y + pos.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect UiRect::screenRect() const {
    Rect r = canvasRect();
    Canvas* c = canvas();
    // Without a canvas above, units are taken as pixels.
    float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// --- groups and graphics ---------------------------------------------------------------------------------------

void DisplayGroup::setOpacity(float a) {
    if (std::isnan(a)) return;
    alpha = clamp01(a);
}

// Enabled groups multiply up the chain: 0.5 inside 0.5 gives 0.25. The value is clamped again here
// because alpha can be written directly.
float groupOpacity(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const DisplayGroup*>(c.get()); g && g->enabled()) a *= clamp01(g->alpha);
    return a;
}

// A single enabled group that is not interactable, on the object or above it, switches off
// everything below.
bool groupsInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const DisplayGroup*>(c.get()); g && g->enabled() && !g->interactable)
                return false;
    return true;
}

void Graphic::setOpacity(float a) {
    if (std::isnan(a)) return;
    color.a = clamp01(a);
}

void Graphic::setColor(Color c) {
    // A NaN alpha keeps the present opacity, while the new colour channels still apply.
    if (std::isnan(c.a)) c.a = color.a;
    c.a = clamp01(c.a);
    color = c;
}

float Graphic::effectiveOpacity() const { return clamp01(color.a) * groupOpacity(gameObject()); }

}  // namespace platform
