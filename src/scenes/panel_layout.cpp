/*
 * Fits a named panel to the current screen. The layout call drops rows that have none of their
 * objects in the panel, flows the remaining heights into columns, sizes and places the panel, then
 * places each row's controls by weight. Sizes come from the frame on each call, so nothing is kept
 * between calls. The slide is re-keyed last because its off-screen offset is worked out from the
 * final rectangle.
 */
#include "scenes/panel_layout.h"

#include <algorithm>

#include "platform/tween.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::LayoutFrame;
using platform::Rect;
using platform::Scene;
namespace layout = platform::layout;

Sizes Sizes::of(const LayoutFrame& f) {
    Sizes s;
    // The short side decides, so turning the device changes nothing: 960 by 540 is compact, while
    // 1000 by 560 keeps the header's defaults.
    s.compact = std::min(f.screen.width, f.screen.height) < 560;
    if (s.compact) {
        s.margin = 6;
        s.gap = 6;
        s.button = 44;
        s.row = 46;
        s.title = 32;
        s.text = 16;
        s.titleText = 22;
    }
    return s;
}

namespace {

bool present(GameObject& panel, const PanelRow& row) {
    for (const Cell& c : row.cells)
        for (const std::string& n : c.names)
            if (findIn(panel, n)) return true;
    return false;
}

}  // namespace

GameObject* findIn(GameObject& root, const std::string& name) {
    for (GameObject* c : root.children()) {
        if (c->name() == name) return c;
        if (GameObject* d = findIn(*c, name)) return d;
    }
    return nullptr;
}

void placeRow(GameObject& panel, const PanelRow& row, Rect r, float gap) {
    float total = 0;
    for (const Cell& c : row.cells) total += std::max(0.0f, c.weight);
    // Also catches a row without cells, before size() - 1 could wrap around below.
    if (total <= 0) return;
    // Gaps come off before the split: width 310, gap 10 and weights 1 and 2 leave 300, giving
    // cells 100 and 200 wide at offsets 0 and 110.
    const float free = r.width - gap * float(row.cells.size() - 1);
    float x = r.x;
    for (const Cell& c : row.cells) {
        const float w = free * std::max(0.0f, c.weight) / total;
        for (const std::string& n : c.names)
            if (GameObject* o = findIn(panel, n)) layout::place(*o, {x, r.y, w, r.height});
        x += w + gap;
    }
}

Rect layPanel(Scene& scene, const LayoutFrame& frame, const std::string& panel, const std::vector<PanelRow>& rows,
              float preferredWidth, SlideFrom from, const std::string& clip) {
    GameObject* p = scene.findIncludingInactive(panel);
    if (!p) return {};
    const Sizes s = Sizes::of(frame);
    std::vector<PanelRow> shown;
    std::vector<layout::Row> heights;
    for (const PanelRow& r : rows)
        if (present(*p, r)) {
            // Both lists grow together, so index i means the same row in each.
            shown.push_back(r);
            heights.push_back({r.height, 1});
        }
    const float pad = s.compact ? 10 : 16;
    const Rect avail = layout::inset(frame.safe, s.margin);

    // One column if the rows fit the height, otherwise as many as they need, each as wide as one would be.
    int cols = 1;
    // This pass only counts columns; the rows are flowed again once the box is known.
    layout::flow(layout::inset(avail, pad), heights, s.gap, &cols);
    const float width = std::min(avail.width, preferredWidth * float(cols) + s.gap * 2 * float(cols - 1));
    float height = layout::stackHeight(heights, s.gap) + 2 * pad;
    // With several columns the full height is kept, so the second flow gets the same height the
    // count was made with.
    if (cols > 1 || height > avail.height) height = avail.height;
    const Rect box = layout::aligned(avail, {width, height});
    layout::place(*p, box);

    if (GameObject* card = findIn(*p, "Card")) layout::place(*card, {0, 0, box.width, box.height});
    const Rect content = layout::inset({0, 0, box.width, box.height}, pad);
    const auto cells = layout::flow(content, heights, s.gap);
    for (size_t i = 0; i < shown.size(); ++i) {
        const Rect& first = cells[i].front();
        const Rect& last = cells[i].back();
        placeRow(*p, shown[i], {first.x, first.y, last.x + last.width - first.x, first.height}, s.gap);
    }

    if (auto* tween = p->getComponent<platform::Tween>()) {
        // Offsets are relative to the placed box, with zero as its resting place. From above, a
        // box at y 100 and 200 high with margin 8 starts at -308, its lower edge 8 beyond the
        // screen.
        platform::Vec3 hidden{};
        switch (from) {
        case SlideFrom::Above: hidden = {0, -(box.y + box.height) - s.margin, 0}; break;
        case SlideFrom::Below: hidden = {0, frame.screen.height - box.y + s.margin, 0}; break;
        case SlideFrom::Right: hidden = {frame.screen.width - box.x + s.margin, 0, 0}; break;
        case SlideFrom::Left: hidden = {-(box.x + box.width) - s.margin, 0, 0}; break;
        case SlideFrom::None: break;
        case SlideFrom::LeavesLeft: break;
        }
        if (from == SlideFrom::LeavesLeft) tween->rekey(clip, {0, 0, 0}, {-(box.x + box.width) - s.margin, 0, 0});
        else tween->rekey(clip, hidden, {0, 0, 0});
    }
    return box;
}

void setTextSize(Scene& scene, const std::string& name, float size) {
    if (GameObject* o = scene.findIncludingInactive(name)) setTextSize(*o, size);
}

void setTextSize(GameObject& object, float size) {
    GameObject* o = &object;
    if (auto* t = o->getComponent<platform::Text>()) t->fontSize = size;
    for (GameObject* c : o->children())
        if (auto* t = c->getComponent<platform::Text>()) t->fontSize = size;
}

}  // namespace CompleteProject::scenebuild
