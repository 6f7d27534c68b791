/*
 * Collects key events and, at each input step, offers them to the scene's focused control before
 * the game can read them. KeyState lives with the persistent objects and holds the queue, while
 * KeyFocusState belongs to a scene and remembers the focus and the control being held down. Tab
 * and the arrows move the focus through the reachable controls, and Space and Enter become pointer
 * events at the control's centre, so a key press takes the same route as a click. Events the focus
 * takes are left out of Keys::thisFrame().
 */
#include "platform/keys.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "platform/input.h"
#include "platform/ui.h"
#include "runtime/core/runtime.h"

namespace platform {

namespace {

// The scene's keyboard focus; forgotten when its object goes.
class KeyFocusState : public SceneSystem {
public:
    explicit KeyFocusState(Scene&) {}
    void objectDestroyed(GameObject& o) override {
        if (focus && &focus->gameObject() == &o) focus = nullptr;
        if (pressed && &pressed->gameObject() == &o) pressed = nullptr;
    }
    Selectable* focus = nullptr;
    Selectable* pressed = nullptr;  // the control Space or Enter holds down
    Key pressKey = Key::Space;
    // Kept from the press so that the release lands on the same point even if the control moves
    // meanwhile.
    Vec2 pressAt{};
};

Rect rectOf(const Selectable& s) {
    const auto* r = s.gameObject().getComponent<UiRect>();
    return r ? r->screenRect() : Rect{};
}

}  // namespace

bool ui::reachable(Selectable& s) {
    if (!s.enabled() || !s.isInteractable() || !s.gameObject().activeInHierarchy()) return false;
    if (auto* slider = dynamic_cast<Slider*>(&s); slider && slider->meter) return false;
    if (groupOpacity(s.gameObject()) <= 0.01f) return false;
    const Rect r = rectOf(s);
    if (r.width <= 0 || r.height <= 0) return false;
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > float(Screen::width()) || c.y > float(Screen::height())) return false;
    // The front hit at the centre must lead back to this control, so one covered by another panel
    // can't take the focus.
    const std::vector<GameObject*> hits = uiHitTest(s.gameObject().scene(), c);
    return !hits.empty() && ui::handlerFor(hits.front()) == &s;
}

namespace {
using ui::reachable;

// Rows are 16 pixels tall: centres at y 40 and 47 share band 2, and 48 starts band 3.
int band(const Selectable& c) { return int(std::floor(rectOf(c).center().y / 16)); }

// Comparing whole bands keeps the order consistent; a test for centres within some distance of
// each other would not be transitive, which std::stable_sort needs.
void sortInRows(std::vector<Selectable*>& v) {
    std::stable_sort(v.begin(), v.end(), [](Selectable* a, Selectable* b) {
        const int ba = band(*a), bb = band(*b);
        if (ba != bb) return ba < bb;
        return rectOf(*a).center().x < rectOf(*b).center().x;
    });
}

// The object directly under the canvas that holds the control: its panel, or the control itself.
const GameObject* panelOf(const Selectable& c) {
    // Without a canvas above the control, the walk ends at the root object.
    const GameObject* o = &c.gameObject();
    while (o->parent() && !o->parent()->getComponent<Canvas>()) o = o->parent();
    return o;
}

// A panel's controls read a column at a time when its columns (controls whose spans across overlap) do not
// share rows, as in a form of two columns; when most of them share rows with another column it is a table,
// read row by row.
void sortPanel(std::vector<Selectable*>& v) {
    sortInRows(v);
    if (v.size() < 3) return;
    std::vector<Selectable*> byLeft = v;
    std::stable_sort(byLeft.begin(), byLeft.end(), [](Selectable* a, Selectable* b) { return rectOf(*a).x < rectOf(*b).x; });
    std::vector<std::pair<Selectable*, int>> column;
    float right = -1e9f;
    int k = -1;
    for (Selectable* c : byLeft) {
        const Rect r = rectOf(*c);
        // A new column starts where a left edge reaches the furthest right edge so far, give or
        // take a pixel: spans 0-100, 20-90 and 120-200 get columns 0, 0 and 1.
        if (r.x >= right - 1) ++k;
        right = std::max(right, r.x + r.width);
        column.push_back({c, k});
    }
    if (k < 1) return;
    auto columnOf = [&](Selectable* c) {
        for (auto& [s, n] : column)
            if (s == c) return n;
        return 0;
    };
    // Counts a control once if its centre is within 8 pixels in height of one in another column.
    // Of six controls, three sharing keep the row order, while two let the columns win.
    int sharing = 0;
    for (Selectable* a : v)
        for (Selectable* b : v)
            if (columnOf(a) != columnOf(b) && std::fabs(rectOf(*a).center().y - rectOf(*b).center().y) < 8) {
                ++sharing;
                break;
            }
    if (2 * sharing >= int(v.size())) return;
    // The stable sort keeps the top-to-bottom order from sortInRows inside each column.
    std::stable_sort(v.begin(), v.end(), [&](Selectable* a, Selectable* b) { return columnOf(a) < columnOf(b); });
}

std::vector<Selectable*> inReadingOrder(std::vector<Selectable*> all) {
    sortInRows(all);
    // Panels in the order their first controls come, each read as a block.
    std::vector<const GameObject*> panels;
    for (Selectable* c : all)
        if (std::find(panels.begin(), panels.end(), panelOf(*c)) == panels.end()) panels.push_back(panelOf(*c));
    std::vector<Selectable*> out;
    for (const GameObject* p : panels) {
        std::vector<Selectable*> mine;
        for (Selectable* c : all)
            if (panelOf(*c) == p) mine.push_back(c);
        sortPanel(mine);
        out.insert(out.end(), mine.begin(), mine.end());
    }
    return out;
}

Scene* scene() { return currentScene(); }

// The nearest reachable control from `from` in the direction (dx, dy): ahead of it, with sideways distance
// counting double.
Selectable* nearestToward(Scene& s, Selectable* from, float dx, float dy) {
    const std::vector<Selectable*> all = ui::focusableControls(s);
    if (all.empty()) return nullptr;
    if (!from) return all.front();
    const Vec2 o = rectOf(*from).center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Selectable* c : all) {
        if (c == from) continue;
        const Vec2 p = rectOf(*c).center();
        // These are the offsets along and across the direction. Going right from (100, 100), a
        // control at (200, 100) scores 100 and one at (150, 140) scores 50 + 2 * 40 = 130, so the
        // first wins.
        const float ahead = (p.x - o.x) * dx + (p.y - o.y) * dy;
        if (ahead <= 1) continue;
        const float side = std::fabs((p.x - o.x) * dy - (p.y - o.y) * dx);
        const float score = ahead + 2 * side;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    // Returning the starting control when nothing lies ahead makes focusTakes swallow the key with
    // the focus unmoved.
    return best ? best : from;
}

// Offers one key to the focus; true when it took it.
bool focusTakes(Scene& s, KeyFocusState& st, const KeyEvent& e) {
    Selectable* focus = ui::keyFocus(s);
    const bool press = e.key == Key::Space || e.key == Key::Enter;
    if (press && !e.down) {
        // Only the key that began the press ends it; another release passes on to the game.
        if (!st.pressed || st.pressKey != e.key) return false;
        st.pressed = nullptr;
        Input::queuePointerUp(st.pressAt);
        return true;
    }
    if (!e.down) return false;
    switch (e.key) {
    case Key::Tab: {
        const std::vector<Selectable*> all = ui::focusableControls(s);
        if (all.empty()) return true;
        auto it = std::find(all.begin(), all.end(), focus);
        // With no focus the index starts just outside the list: of four controls, Tab goes from -1
        // to 0 and Shift+Tab from 4 to (4 - 1 + 4) % 4 = 3, the last.
        std::ptrdiff_t i = it == all.end() ? (e.shift ? std::ptrdiff_t(all.size()) : -1) : it - all.begin();
        i = e.shift ? (i - 1 + std::ptrdiff_t(all.size())) % std::ptrdiff_t(all.size()) : (i + 1) % std::ptrdiff_t(all.size());
        st.focus = all[std::size_t(i)];
        return true;
    }
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        const bool horizontal = e.key == Key::Left || e.key == Key::Right;
        const int sign = e.key == Key::Left || e.key == Key::Up ? -1 : 1;
        if (auto* slider = dynamic_cast<Slider*>(focus); slider && horizontal) {
            // One step is a twentieth of the range, so 5 on a slider from 0 to 100. Up and Down
            // move the focus instead.
            slider->setValue(slider->value() + float(sign) * (slider->maxValue() - slider->minValue()) / 20);
            return true;
        }
        if (auto* drop = dynamic_cast<Dropdown*>(focus); drop && drop->expanded() && !horizontal) {
            const int n = int(drop->options().size());
            // std::clamp needs an upper bound no lower than the lower one, hence the test for an
            // empty list. The value stops at either end instead of wrapping.
            if (n > 0) drop->select(std::clamp(drop->value() + sign, 0, n - 1));
            return true;
        }
        Selectable* next = nearestToward(s, focus, horizontal ? float(sign) : 0, horizontal ? 0 : float(sign));
        if (!next) return false;
        st.focus = next;
        return true;
    }
    case Key::Space:
    case Key::Enter:
        // Auto-repeat is swallowed without a second press; with no focus the key is left to the
        // game.
        if (!focus || e.repeat) return focus != nullptr;
        if (st.pressed) return true;
        st.pressed = focus;
        st.pressKey = e.key;
        st.pressAt = rectOf(*focus).center();
        // The control feels the press when PointerState applies its queue, not during this call.
        Input::queuePointerDown(st.pressAt);
        return true;
    default: return false;
    }
}

// The keys of the running process; they belong to whatever scene is current when they are applied.
class KeyState : public SceneSystem {
public:
    explicit KeyState(Scene&) {}
    void input() override {
        frame.clear();
        std::deque<KeyEvent> events;
        events.swap(pending);
        Scene* s = scene();
        // A focus whose control went away (a message closed, a panel shut) is forgotten, so that it does not
        // come back by itself when the control shows again.
        if (s)
            if (auto* st = s->findSystem<KeyFocusState>(); st && st->focus && !reachable(*st->focus)) st->focus = nullptr;
        for (const KeyEvent& e : events) {
            if (s && focusTakes(*s, s->system<KeyFocusState>(), e)) continue;
            frame.push_back(e);
        }
    }
    std::deque<KeyEvent> pending;
    std::vector<KeyEvent> frame;
};

KeyState* keyState(bool create) {
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    if (create) return &rt->persistent().system<KeyState>();
    return rt->persistent().findSystem<KeyState>();
}

}  // namespace

namespace Keys {

void queue(KeyEvent e) {
    if (KeyState* k = keyState(true)) k->pending.push_back(e);
}

const std::vector<KeyEvent>& thisFrame() {
    // Gives callers an empty list to refer to when no KeyState exists. Otherwise the reference
    // shows the live list, which the next input step rewrites.
    static const std::vector<KeyEvent> kNone;
    const KeyState* k = keyState(false);
    return k ? k->frame : kNone;
}

bool pressedThisFrame(Key key) {
    for (const KeyEvent& e : thisFrame())
        if (e.key == key && e.down && !e.repeat) return true;
    return false;
}

}  // namespace Keys

namespace ui {

Selectable* keyFocus(Scene& s) {
    auto* st = s.findSystem<KeyFocusState>();
    if (!st || !st->focus) return nullptr;
    // Checked on each call, since a control can be hidden or covered after it took the focus;
    // KeyState::input does the actual forgetting.
    return reachable(*st->focus) ? st->focus : nullptr;
}

void setKeyFocus(Scene& s, Selectable* control) {
    // Clearing the focus doesn't create the state; setting one does.
    auto* st = control || s.findSystem<KeyFocusState>() ? &s.system<KeyFocusState>() : nullptr;
    if (st) st->focus = control;
}

std::vector<Selectable*> focusableControls(Scene& s) {
    std::vector<Selectable*> out;
    for (const auto& o : s.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (auto* sel = dynamic_cast<Selectable*>(c.get()); sel && reachable(*sel)) out.push_back(sel);
    }
    return inReadingOrder(std::move(out));
}

}  // namespace ui

}  // namespace platform
