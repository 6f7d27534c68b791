/*
 * Implements the object tree and its life cycle: transforms derived from the parent chain, and
 * components woken, started, updated and destroyed by their scene. wakeAll() makes a scene live;
 * after that, attach() and activation changes wake components at once, while start() waits for
 * runPendingStarts(). destroy() only marks objects, and flushDestroyed() frees them later.
 * startsPending_ and hooksDirty_ tell the next pass to look for new starts or to rebuild its
 * lists. The free functions at the end forward to the current Runtime, and without one they do
 * nothing or report nothing found.
 */
#include <algorithm>

#include "platform/scene.h"
#include "runtime/core/runtime.h"

namespace platform {

// --- Transform -------------------------------------------------------------------------------------------------

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Worked out through the whole parent chain on each call; nothing is cached that a moved parent
// would have to invalidate.
Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Vec3 Transform::position() const {
    if (Transform* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(Vec3 world) {
    if (Transform* p = parent())
        localPosition_ = p->inverseTransformPoint(world);
    else
        localPosition_ = world;
}

Quat Transform::rotation() const {
    if (Transform* p = parent()) return (p->rotation() * localRotation_).normalized();
    return localRotation_;
}

void Transform::setRotation(Quat world) {
    // Solves parent * local = world for local; normalizing stops rounding errors from building up
    // over repeated calls.
    if (Transform* p = parent())
        localRotation_ = (p->rotation().inverse() * world).normalized();
    else
        localRotation_ = world.normalized();
}

// Multiplies the scales axis by axis and ignores rotation, so it is approximate for a rotated
// child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    if (Transform* p = parent()) return scaleComponents(p->lossyScale(), localScale_);
    return localScale_;
}

Transform& Component::transform() const { return owner_->transform(); }

// --- GameObject ------------------------------------------------------------------------------------------------

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    // Taken before the flag changes, because activationChanged() compares the states before and
    // after.
    bool was = activeInHierarchy();
    active_ = active;
    activationChanged(was);
}

// Wakes newly active components (and their children's) and tells every component of the subtree of the change.
void GameObject::activationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    // Under an inactive ancestor the object's own flag makes no difference, so no callbacks run.
    if (now == wasActive) return;
    // wake() calls awake() but not onEnable(); the loop below does that, so it has to come second.
    if (now) scene_->wake(*this);
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A child that is switched off itself was inactive before and stays so, along with its
        // subtree. The object itself is exempt because its own flag may be what just went off.
        if (o != this && !o->active_) continue;
        for (auto& c : o->components_) {
            if (!c->awoken_) continue;
            if (now)
                c->onEnable();
            else
                c->onDisable();
        }
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    // Read while the old parent still applies. Only position and rotation are kept in world terms;
    // the local scale is not adjusted.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    bool was = activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
    }
    activationChanged(was);
}

// Depth first: a child's whole subtree is searched before its next sibling. Inactive objects are
// found too.
GameObject* GameObject::findChild(const std::string& name) const {
    for (auto* ch : children_) {
        if (ch->name_ == name) return ch;
        if (auto* f = ch->findChild(name)) return f;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Stays valid after the move, since only the owning pointer changes place.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // A component added to an active object of a running scene wakes at once and starts before the next update.
    if (scene_->live_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->awake();
        raw->onEnable();
        scene_->startsPending_ = true;
    }
}

// --- Scene -----------------------------------------------------------------------------------------------------

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // The onDestroy() calls come first, while systems and objects still exist: camera components,
    // for example, look up their rig system there.
    for (auto& o : objects_)
        for (auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
    // Systems go before the objects they refer to are freed.
    systems_.clear();
    systemIndex_.clear();
    objects_.clear();
}

GameObject& Scene::createObject(const std::string& name, GameObject* parent) {
    // Objects are allocated one by one, so references to them survive the growth of the list.
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

GameObject* Scene::find(const std::string& name) const {
    // The earliest object in the list wins when names repeat. Objects marked for destruction are
    // hidden before they are freed.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An object enters the pending list once, even if it was destroyed before its parent.
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        pendingDestroy_.push_back(o);
        for (auto* ch : o->children_) stack.push_back(ch);
    }
}

void Scene::detachFromParent(GameObject& object) {
    if (!object.parent_) return;
    auto& sib = object.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
    object.parent_ = nullptr;
}

void Scene::flushDestroyed() {
    if (pendingDestroy_.empty()) return;
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // The hook lists hold plain component pointers and must be rebuilt before the next pass, or
    // they would point at freed components.
    hooksDirty_ = true;
    ++removals_;
    for (GameObject* o : doomed) {
        for (auto& c : o->components_)
            if (c->awoken_) c->onDestroy();
        for (auto& s : systems_) s->objectDestroyed(*o);
    }
    for (GameObject* o : doomed) {
        // Only the top of a destroyed subtree has a surviving parent whose child list needs
        // mending.
        if (o->parent_ && !o->parent_->destroyed_) detachFromParent(*o);
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

void Scene::transferTo(GameObject& object, Scene& other) {
    detachFromParent(object);
    ++removals_;
    hooksDirty_ = true;
    other.hooksDirty_ = true;
    std::vector<GameObject*> subtree{&object};
    // Iterates by index because the list grows as children are added, which collects the whole
    // subtree with parents first.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
    for (GameObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        o->scene_ = &other;
        // Components that are awake but not yet started now have to be started by the other scene.
        other.startsPending_ = true;
        // Only ownership moves; the object's address stays the same, so pointers to it remain
        // valid.
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
    }
}

void Scene::wake(GameObject& object) {
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->active_) continue;
        // Components added by an awake() are handled by attach(), so iterate by index.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->awoken_) continue;
            // Set before the call, so that a nested wake during awake() does not wake the
            // component twice.
            c->awoken_ = true;
            c->awake();
            startsPending_ = true;
        }
        // Pushed in reverse so that children come off the stack in order: for A and B, B goes in
        // first and A is woken first.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

void Scene::wakeAll() {
    // Set before the awake() calls, so that a component added by one of them is woken by attach().
    live_ = true;
    // Creation order, as the scene builder made the objects. A snapshot, because an awake() may move its object
    // to the objects that survive scene loads.
    std::vector<GameObject*> snapshot;
    snapshot.reserve(objects_.size());
    for (auto& o : objects_) snapshot.push_back(o.get());
    for (GameObject* o : snapshot) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awoken_) continue;
            c->awoken_ = true;
            c->awake();
            c->onEnable();
            startsPending_ = true;
        }
    }
}

void Scene::runPendingStarts() {
    // A start() may create objects or add components, which raises the flag again; the loop runs
    // until no request is left.
    while (startsPending_) {
        // Cleared before the search, so that a request made by a start() below is not lost.
        startsPending_ = false;
        std::vector<Component*> ready;
        for (auto& o : objects_) {
            if (o->destroyed_ || !o->activeInHierarchy()) continue;
            for (auto& c : o->components_)
                if (c->awoken_ && !c->started_ && c->enabled_) ready.push_back(c.get());
        }
        // Lower execution orders start first and equal ones keep their place: orders 0, -10, 0 run
        // as second, first, third.
        std::stable_sort(ready.begin(), ready.end(),
                         [](Component* a, Component* b) { return a->executionOrder() < b->executionOrder(); });
        for (Component* c : ready) {
            // An earlier start() in this batch may have destroyed the object.
            if (c->started_ || c->owner_->destroyed_) continue;
            c->started_ = true;
            hooksDirty_ = true;
            c->start();
        }
    }
}

void Scene::rebuildHookLists() {
    hooksDirty_ = false;
    for (auto& list : hooked_) list.clear();
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        for (auto& c : o->components_) {
            // Only started components are listed, so an update never comes before start(). One
            // component can stand in several lists, one for each bit set in hooks_.
            if (!c->started_) continue;
            for (int h = 0; h < kHookCount; ++h)
                if (c->hooks_ & (1u << h)) hooked_[h].push_back(c.get());
        }
    }
}

template <class F>
void Scene::forEachLiveComponent(Hook hook, F&& f) {
    if (hooksDirty_) rebuildHookLists();
    // Objects made during the pass join next frame.
    for (Component* c : hooked_[hook]) {
        GameObject* o = c->owner_;
        // Checked for each component at its turn, because an earlier callback in the same pass may
        // have destroyed, disabled or deactivated it, or moved its object to another scene.
        if (o->destroyed_ || o->scene_ != this || !c->enabled_ || !o->activeInHierarchy()) continue;
        f(*c);
    }
}

// Runs once per fixed step, so several times in a long frame and not at all in a very short one.
void Scene::fixedUpdateAll(float dt) {
    forEachLiveComponent(kFixedUpdate, [dt](Component& c) { c.fixedUpdate(dt); });
}
void Scene::updateAll(float dt) {
    forEachLiveComponent(kUpdate, [dt](Component& c) { c.update(dt); });
}
void Scene::lateUpdateAll(float dt) {
    forEachLiveComponent(kLateUpdate, [dt](Component& c) { c.lateUpdate(dt); });
}

// --- Free functions over the current runtime ---------------------------------------------------------------------

void registerScene(const std::string& name, SceneBuilder builder) {
    if (auto* rt = Runtime::current()) rt->registerScene(name, std::move(builder));
}
bool hasScene(const std::string& name) {
    auto* rt = Runtime::current();
    return rt && rt->hasScene(name);
}
void loadScene(const std::string& name) {
    // Unknown names are ignored. With a scene loaded, the swap waits for the end of a frame, so
    // the calling object is not freed during the call.
    if (auto* rt = Runtime::current()) rt->requestLoadFromGame(name);
}
Scene* currentScene() {
    auto* rt = Runtime::current();
    return rt ? rt->scene() : nullptr;
}
GameObject* find(const std::string& name) {
    auto* rt = Runtime::current();
    // Searches the loaded scene first, then the objects that survive loads; inactive objects are
    // not found.
    return rt ? rt->find(name) : nullptr;
}
void dontDestroyOnLoad(GameObject& object) {
    // Moves the object with its children to the persistent scene and detaches it from its parent;
    // for an object already there nothing happens.
    if (auto* rt = Runtime::current()) rt->keepAcrossLoads(object);
}

}  // namespace platform
