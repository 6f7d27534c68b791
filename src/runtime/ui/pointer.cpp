// Pointer routing and headless control by name: hit tests over the canvases, the press held by a widget, and
// the click that a release over the same widget makes.

#include <algorithm>
#include <memory>

#include "platform/input.h"
#include "platform/ui.h"

namespace platform {

namespace {

// The widget holding the current press in one scene. Its token lets a caller notice that a listener unloaded
// the scene while it was being called.
class UiPointerState : public SceneSystem {
public:
    explicit UiPointerState(Scene&) {}
    // Compares addresses only, so a press is dropped without touching the widget that is going
    // away.
    void objectDestroyed(GameObject& o) override {
        if (pressedObject == &o) {
            pressed = nullptr;
            pressedObject = nullptr;
        }
    }
    // Empties the state before the caller notifies the widget, so a listener that starts another
    // press or release finds nothing held and the same press is not ended twice.
    Selectable* take() {
        Selectable* s = pressed;
        pressed = nullptr;
        pressedObject = nullptr;
        return s;
    }

    Selectable* pressed = nullptr;
    GameObject* pressedObject = nullptr;
    // Dies with this state. Callers keep a weak_ptr to it across a listener call and test that
    // before using the state again.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// One enabled group with blocksRaycasts off lets the pointer pass through its whole subtree.
bool groupsBlockRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = dynamic_cast<const DisplayGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts)
                return false;
    return true;
}

// Decides whether the object stops the pointer at `p`. A visible raycast target is enough, even
// beside a widget that is not interactable, so a greyed-out button still covers what lies behind
// it. A fully transparent graphic with no live widget does not count.
bool catchesPointer(const GameObject& o, Vec2 p) {
    auto* rect = o.getComponent<UiRect>();
    if (!rect || !rect->enabled() || !rect->canvas()) return false;
    bool visible = false, live = false, target = false;
    for (auto& c : o.components()) {
        // Disabled components take no part in any of the three flags.
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) {
            target = true;
            visible = visible || g->effectiveOpacity() > 0;
        }
        if (auto* s = dynamic_cast<const Selectable*>(c.get())) {
            // A live widget catches the pointer even when drawn transparent (an invisible hot spot).
            target = true;
            live = live || s->isInteractable();
        }
    }
    if (!target || !(visible || live)) return false;
    if (!groupsBlockRaycasts(o)) return false;
    return rect->screenRect().contains(p);
}

// Depth first in child order: the order things are drawn, later ones over earlier ones.
void collectDrawOrder(GameObject& o, std::vector<GameObject*>& out) {
    // Testing the object's own flag is enough, because the walk does not descend below an inactive
    // one.
    if (!o.activeSelf() || o.destroyed()) return;
    out.push_back(&o);
    for (auto* ch : o.children()) collectDrawOrder(*ch, out);
}

// Only `enabled` is asked for here. A widget that is enabled but not interactable is still
// returned, and callers test that before acting on it.
Selectable* selectableOf(GameObject& o) {
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
    return nullptr;
}

using ui::handlerFor;

// Presses `target` for the pointer of its scene, releasing whatever held the press before.
void pressWidget(Selectable& target, Vec2 p) {
    auto& state = target.gameObject().scene().system<UiPointerState>();
    // Taken before pointerUp(), whose listeners may unload the scene together with this state and
    // the target.
    std::weak_ptr<int> alive = state.alive;
    if (Selectable* old = state.take()) {
        old->pointerUp();
        if (alive.expired()) return;
    }
    // Recorded before pointerDown(), so that if a listener there destroys the object,
    // objectDestroyed() can clear the press.
    state.pressed = &target;
    state.pressedObject = &target.gameObject();
    target.pointerDown(p);
}

// Ends the press of the scene's pointer; `over` is the widget under the release. Answers whether a press was held.
bool releaseWidget(Scene& scene, Selectable* over) {
    auto& state = scene.system<UiPointerState>();
    Selectable* held = state.take();
    if (!held) return false;
    std::weak_ptr<int> alive = state.alive;
    held->pointerUp();
    if (alive.expired()) return true;
    // A click needs the release over the same widget, and that widget must still be interactable
    // after its pointerUp() listeners have run. Dragging off before letting go cancels it.
    if (held == over && held->isInteractable()) held->click();
    return true;
}

// A null scene selects the lookup that is not tied to one scene.
GameObject* findIn(Scene* scene, const std::string& name) {
    if (scene) return scene->find(name);
    return platform::find(name);
}

// A missing object, one without a T and one that is not interactable all come back as null, so the
// controls below answer false for each.
template <class T>
T* liveWidget(Scene* scene, const std::string& name) {
    GameObject* o = findIn(scene, name);
    if (!o) return nullptr;
    T* w = o->getComponent<T>();
    return w && w->isInteractable() ? w : nullptr;
}

Vec2 centerOf(const Selectable& s) {
    auto* r = s.gameObject().getComponent<UiRect>();
    // A widget without a rectangle is pressed at the origin.
    return r ? r->screenRect().center() : Vec2{};
}

// Calls click() directly, without press, release or hit test, so a widget covered by another is
// still clicked. Sliders are refused; setSliderIn() gives them a value.
bool clickIn(Scene* scene, const std::string& name) {
    auto* s = liveWidget<Selectable>(scene, name);
    if (!s || dynamic_cast<Slider*>(s)) return false;
    s->click();
    return true;
}

bool pressIn(Scene* scene, const std::string& name) {
    auto* s = liveWidget<Selectable>(scene, name);
    if (!s) return false;
    pressWidget(*s, centerOf(*s));
    return true;
}

// Succeeds only for the widget that holds the press now. Interactability is not required, so a
// widget switched off while held can still be let go, without a click.
bool releaseIn(Scene* scene, const std::string& name) {
    GameObject* o = findIn(scene, name);
    if (!o) return false;
    Selectable* s = o->getComponent<Selectable>();
    auto& state = o->scene().system<UiPointerState>();
    if (!s || state.pressed != s) return false;
    // Passing the widget as its own release target makes this count as letting go over it.
    releaseWidget(o->scene(), s);
    return true;
}

bool setSliderIn(Scene* scene, const std::string& name, float v) {
    auto* s = liveWidget<Slider>(scene, name);
    if (!s) return false;
    s->setValue(v);
    return true;
}

bool setTextIn(Scene* scene, const std::string& name, const std::string& text) {
    auto* f = liveWidget<InputField>(scene, name);
    if (!f) return false;
    f->setText(text);
    f->endEdit();
    return true;
}

bool selectIn(Scene* scene, const std::string& name, int index) {
    auto* d = liveWidget<Dropdown>(scene, name);
    // With 3 options, 0 to 2 are accepted; -1 and 3 answer false and change nothing.
    if (!d || index < 0 || index >= static_cast<int>(d->options().size())) return false;
    d->select(index);
    return true;
}

// Reads only, so it also works on widgets that are not interactable. A missing object and a
// missing text both give an empty string.
std::string labelIn(Scene* scene, const std::string& name) {
    GameObject* o = findIn(scene, name);
    if (!o) return {};
    auto* t = o->getComponentInChildren<Text>();
    return t ? t->text : std::string{};
}

}  // namespace

std::vector<GameObject*> uiDrawOrder(Scene& scene) {
    std::vector<Canvas*> roots;
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->getComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        bool nested = false;
        // A nested canvas is reached by the walk from its root; listing it as a root too would put
        // its objects in the order twice.
        for (GameObject* a = o->parent(); a && !nested; a = a->parent()) nested = a->getComponent<Canvas>() != nullptr;
        if (!nested) roots.push_back(c);
    }
    // A stable sort keeps canvases of equal sortingOrder in scene order, so the result does not
    // vary between calls.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<GameObject*> drawn;
    for (Canvas* c : roots) collectDrawOrder(c->gameObject(), drawn);
    return drawn;
}

std::vector<GameObject*> uiHitTest(Scene& scene, Vec2 p) {
    auto drawn = uiDrawOrder(scene);
    std::vector<GameObject*> hits;
    // Walked from the back, so front() is the topmost object.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (catchesPointer(**it, p)) hits.push_back(*it);
    return hits;
}

bool uiPointerDown(Scene& scene, Vec2 p) {
    auto hits = uiHitTest(scene, p);
    if (hits.empty()) return false;
    // The hit object may be a label inside a button, so the widget is looked for upwards from it.
    // Only the topmost hit is considered: if it has no live widget the press does not fall
    // through, yet the answer is still true, because the interface covered the point.
    Selectable* s = handlerFor(hits.front());
    if (s && s->isInteractable()) pressWidget(*s, p);
    return true;
}

bool uiPointerMove(Scene& scene, Vec2 p) {
    // The lookup tolerates a scene that has no pointer state yet. The drag goes to the holder of
    // the press wherever the pointer is now.
    auto* state = scene.findSystem<UiPointerState>();
    if (!state || !state->pressed) return false;
    state->pressed->pointerDrag(p);
    return true;
}

bool uiPointerUp(Scene& scene, Vec2 p) {
    // The hit test runs before the release, whose listeners may change or unload the scene.
    auto hits = uiHitTest(scene, p);
    Selectable* over = hits.empty() ? nullptr : handlerFor(hits.front());
    bool held = releaseWidget(scene, over);
    // A held press claims its release even when the pointer ends up over nothing. From `hits` only
    // its emptiness is read here, since its objects may be gone.
    return held || !hits.empty();
}

void Canvas::awake() {
    // One handler per scene serves all its canvases; registering again replaces it with the same routing.
    Scene* scene = &gameObject().scene();
    UiHandler h;
    // The lambdas keep the scene's address, so they must not be called after it is destroyed.
    h.pointerDown = [scene](Vec2 p) { return uiPointerDown(*scene, p); };
    h.pointerMove = [scene](Vec2 p) { uiPointerMove(*scene, p); };
    h.pointerUp = [scene](Vec2 p) { uiPointerUp(*scene, p); };
    h.hitTest = [scene](Vec2 p) { return uiHitTest(*scene, p); };
    Input::setUiHandler(*scene, std::move(h));
}

namespace ui {
// A disabled widget is skipped and the search goes on to the parent; one that is enabled but not
// interactable ends it. Null in gives null out.
Selectable* handlerFor(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* s = selectableOf(*o)) return s;
    return nullptr;
}

// These overloads look the name up in the given scene; the ones below pass null and use the
// general lookup.
bool click(Scene& scene, const std::string& name) { return clickIn(&scene, name); }
bool press(Scene& scene, const std::string& name) { return pressIn(&scene, name); }
bool release(Scene& scene, const std::string& name) { return releaseIn(&scene, name); }
bool setSliderValue(Scene& scene, const std::string& name, float v) { return setSliderIn(&scene, name, v); }
bool setText(Scene& scene, const std::string& name, const std::string& t) { return setTextIn(&scene, name, t); }
bool selectOption(Scene& scene, const std::string& name, int i) { return selectIn(&scene, name, i); }
std::string label(Scene& scene, const std::string& name) { return labelIn(&scene, name); }

bool click(const std::string& name) { return clickIn(nullptr, name); }
bool press(const std::string& name) { return pressIn(nullptr, name); }
bool release(const std::string& name) { return releaseIn(nullptr, name); }
bool setSliderValue(const std::string& name, float v) { return setSliderIn(nullptr, name, v); }
bool setText(const std::string& name, const std::string& t) { return setTextIn(nullptr, name, t); }
bool selectOption(const std::string& name, int i) { return selectIn(nullptr, name, i); }
std::string label(const std::string& name) { return labelIn(nullptr, name); }
}  // namespace ui

}  // namespace platform
