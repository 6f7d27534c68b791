// Layout frames, rectangle arithmetic and placing widgets by their anchors.

#include "platform/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/tween.h"

namespace platform {

// Exact comparison suits this use: unchanged inputs compute to the same floats, and a difference
// of any size should cause a new layout.
bool LayoutFrame::operator==(const LayoutFrame& o) const {
    auto same = [](const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    return same(screen, o.screen) && same(safe, o.safe) && scale == o.scale && portrait == o.portrait;
}

LayoutFrame layoutFrame(const Canvas& canvas) {
    LayoutFrame f;
    f.scale = canvas.scaleFactor();
    f.screen = canvas.canvasRect();
    const Screen::Insets px = Screen::safeArea();
    // Insets come in pixels and are divided into canvas units. At scale 2, a screen of 1000 by
    // 2000 pixels with a top inset of 100 gives a frame of 500 by 1000 and a safe area starting at
    // y 50, 950 high.
    const float s = f.scale > 0 ? f.scale : 1;
    f.safe = {px.left / s, px.top / s, f.screen.width - (px.left + px.right) / s,
              f.screen.height - (px.top + px.bottom) / s};
    // Insets larger than the screen give an empty safe area instead of a negative one.
    f.safe.width = std::max(0.0f, f.safe.width);
    f.safe.height = std::max(0.0f, f.safe.height);
    // A square screen counts as landscape.
    f.portrait = f.screen.height > f.screen.width;
    return f;
}

namespace layout {

Rect inset(Rect r, float d) { return inset(r, d, d); }

Rect inset(Rect r, float dx, float dy) {
    // Capped at half the size, so the rectangle shrinks to its centre line and does not turn
    // inside out: 10 wide with dx 8 uses 5. Negative values enlarge it.
    dx = std::min(dx, r.width * 0.5f);
    dy = std::min(dy, r.height * 0.5f);
    return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Cuts a strip off and leaves the rest in `r`. From height 100, h 30 and gap 10 return a strip of
// 30 and leave 60, starting 40 lower.
Rect takeTop(Rect& r, float h, float gap) {
    h = std::clamp(h, 0.0f, r.height);
    Rect strip{r.x, r.y, r.width, h};
    // The gap is cut short when little is left: h 95 with gap 10 uses 100, not 105, so the rest is
    // empty and not negative.
    const float used = std::min(r.height, h + gap);
    r.y += used;
    r.height -= used;
    return strip;
}

Rect takeBottom(Rect& r, float h, float gap) {
    h = std::clamp(h, 0.0f, r.height);
    // The strip must be placed before `r` shrinks. The top edge of `r` stays where it is, so only
    // its height changes.
    Rect strip{r.x, r.y + r.height - h, r.width, h};
    r.height -= std::min(r.height, h + gap);
    return strip;
}

Rect takeLeft(Rect& r, float w, float gap) {
    w = std::clamp(w, 0.0f, r.width);
    Rect strip{r.x, r.y, w, r.height};
    const float used = std::min(r.width, w + gap);
    r.x += used;
    r.width -= used;
    return strip;
}

Rect takeRight(Rect& r, float w, float gap) {
    w = std::clamp(w, 0.0f, r.width);
    Rect strip{r.x + r.width - w, r.y, w, r.height};
    r.width -= std::min(r.width, w + gap);
    return strip;
}

std::vector<Rect> row(Rect r, int n, float gap) {
    std::vector<Rect> cells;
    if (n <= 0) return cells;
    // In a width of 320, 3 cells with gap 10 are (320 - 20) / 3 = 100 wide, at offsets 0, 110 and
    // 220. Gaps wider than the rectangle give cells of zero width.
    const float w = std::max(0.0f, (r.width - gap * float(n - 1)) / float(n));
    for (int i = 0; i < n; ++i) cells.push_back({r.x + (w + gap) * float(i), r.y, w, r.height});
    return cells;
}

std::vector<Rect> column(Rect r, int n, float gap) {
    std::vector<Rect> cells;
    if (n <= 0) return cells;
    const float h = std::max(0.0f, (r.height - gap * float(n - 1)) / float(n));
    for (int i = 0; i < n; ++i) cells.push_back({r.x, r.y + (h + gap) * float(i), r.width, h});
    return cells;
}

// An align of 0 puts the box at the left or top, 0.5 in the middle and 1 at the right or bottom. A
// size larger than `in` is cut down to it.
Rect aligned(Rect in, Vec2 size, Vec2 align) {
    const float w = std::clamp(size.x, 0.0f, in.width), h = std::clamp(size.y, 0.0f, in.height);
    return {in.x + (in.width - w) * align.x, in.y + (in.height - h) * align.y, w, h};
}

// Strict comparisons, so rectangles that merely touch do not overlap; up to `tolerance` of
// intrusion is also let pass.
bool overlaps(const Rect& a, const Rect& b, float tolerance) {
    return a.x + tolerance < b.x + b.width && b.x + tolerance < a.x + a.width && a.y + tolerance < b.y + b.height &&
           b.y + tolerance < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer, float tolerance) {
    return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
           inner.x + inner.width <= outer.x + outer.width + tolerance &&
           inner.y + inner.height <= outer.y + outer.height + tolerance;
}

float stackHeight(const std::vector<Row>& rows, float gap) {
    float h = 0;
    for (const Row& r : rows) h += r.height;
    // One gap fewer than there are rows. Raising the count to at least 1 keeps the unsigned
    // subtraction from wrapping for an empty list, which gives 0.
    return h + gap * float(std::max<size_t>(rows.size(), 1) - 1);
}

std::vector<std::vector<Rect>> flow(Rect area, const std::vector<Row>& rows, float gap, int* columns) {
    // The fewest columns in which the rows, kept in order, fit the height; at most one column per row.
    const int most = std::max<int>(1, int(rows.size()));
    int cols = 1;
    // Fills columns greedily and counts them. With height 100, gap 10 and three rows of 40, two
    // rows take 90 and the third would need 140, so 2 columns are used. The first row of a column
    // is accepted even if it is too tall by itself.
    auto fits = [&](int k) {
        int used = 1;
        float h = 0;
        for (const Row& r : rows) {
            const float need = (h > 0 ? gap : 0) + r.height;
            if (h > 0 && h + need > area.height + 0.5f) {
                ++used;
                h = r.height;
            } else {
                h += need;
            }
        }
        return used <= k;
    };
    while (cols < most && !fits(cols)) ++cols;
    if (columns) *columns = cols;

    std::vector<Rect> strips = row(area, cols, gap * 2);
    std::vector<std::vector<Rect>> out;
    int c = 0;
    float y = 0;
    for (const Row& r : rows) {
        // The break rule must match the one in fits(), or the rows would not spread as counted.
        // The test on `c` keeps the index within strips.
        if (y > 0 && y + gap + r.height > area.height + 0.5f && c + 1 < cols) {
            ++c;
            y = 0;
        }
        if (y > 0) y += gap;
        const Rect& s = strips[size_t(c)];
        // A row that asks for no cells still gets one, so each inner list has at least one
        // rectangle and `out` stays in step with `rows`.
        out.push_back(layout::row({s.x, s.y + y, s.width, r.height}, std::max(1, r.cells), gap));
        y += r.height;
    }
    return out;
}

namespace {

// Declared ahead because it and parentSize() call each other, climbing until a canvas or the top
// of the tree.
Vec2 layoutSize(const GameObject& object);

// The size of the rectangle the object is laid out in, as anchors and sizes give it: the scale animations of
// the object's ancestors (a message line swelling in) do not change where its children are placed.
Vec2 parentSize(const GameObject& object) {
    for (GameObject* p = object.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>() || p->getComponent<UiRect>()) return layoutSize(*p);
    return {};
}

Vec2 layoutSize(const GameObject& object) {
    if (auto* c = object.getComponent<Canvas>()) {
        const Rect r = c->canvasRect();
        return {r.width, r.height};
    }
    auto* r = object.getComponent<UiRect>();
    if (!r) return {};
    const Vec2 p = parentSize(object);
    // The same anchor arithmetic as UiRect::canvasRect(), but with localScale left out.
    return {std::fabs((r->anchorMax.x - r->anchorMin.x) * p.x + r->sizeDelta.x),
            std::fabs((r->anchorMax.y - r->anchorMin.y) * p.y + r->sizeDelta.y)};
}

// Whether an animation of the object moves it (its position is then the animation's).
bool slides(const GameObject& object) {
    auto* tween = object.getComponent<Tween>();
    if (!tween) return false;
    // A clip counts whether it is playing or not, since it may be played later.
    for (const std::string& name : tween->clipNames())
        if (const TweenClip* c = tween->clip(name); c && c->property == TweenProperty::LocalPosition) return true;
    return false;
}

}  // namespace

void place(GameObject& object, Rect r) {
    auto* rect = object.getComponent<UiRect>();
    if (!rect) rect = &object.addComponent<UiRect>();
    const Vec2 p = parentSize(object);
    // The offset is stored as a fraction of the parent: x 100 in a width of 400 becomes 0.25. With
    // no parent size to divide by, the fraction is 0 and the offset goes into the position below.
    const float fx = p.x > 0 ? r.x / p.x : 0, fy = p.y > 0 ? r.y / p.y : 0;
    // Equal anchors span nothing, so sizeDelta is the whole size.
    rect->anchorMin = rect->anchorMax = {fx, fy};
    rect->pivot = {0, 0};
    rect->sizeDelta = {r.width, r.height};
    // For a sliding object the anchors still set the base, and the clip's position stays as an
    // offset from it.
    if (!slides(object)) rect->setAnchoredPosition({p.x > 0 ? 0 : r.x, p.y > 0 ? 0 : r.y});
}

bool place(Scene& scene, const std::string& name, Rect r) {
    // Inactive objects are found too, so a hidden panel is already in place when it is shown.
    GameObject* o = scene.findIncludingInactive(name);
    if (!o) return false;
    place(*o, r);
    return true;
}

// Reads back what place() stored in anchors and size. The position is ignored, so an object in
// mid-slide reports its resting place.
Rect placed(const GameObject& object) {
    auto* rect = object.getComponent<UiRect>();
    if (!rect) return {};
    const Vec2 p = parentSize(object);
    return {rect->anchorMin.x * p.x, rect->anchorMin.y * p.y, rect->sizeDelta.x, rect->sizeDelta.y};
}

}  // namespace layout

void ScreenLayout::update(float) {
    auto* canvas = gameObject().getComponent<Canvas>();
    if (!canvas) return;
    // Recomputes the frame on each update and lays out again only if it was asked for, has not
    // been done yet, or the frame has changed.
    if (dirty_ || !laid_ || !(layoutFrame(*canvas) == last_)) apply();
}

void ScreenLayout::apply() {
    auto* canvas = gameObject().getComponent<Canvas>();
    if (!canvas || !layout_) return;
    // The state is settled before the callback runs, so a request for another layout made inside
    // it is not wiped out. Without a callback laid_ stays false, and update() tries again.
    last_ = layoutFrame(*canvas);
    laid_ = true;
    dirty_ = false;
    layout_(gameObject().scene(), last_);
}

}  // namespace platform
