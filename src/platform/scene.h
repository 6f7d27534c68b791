#pragma once
// Scenes, scene objects, transforms and components: the object model every part of the game is built on.
// A scene is made by its registered builder; the runtime then wakes and starts the components and drives the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/math.h"

namespace platform {

class Component;
class GameObject;
class Scene;

// Position, rotation and scale of an object, local to its parent; world values follow the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;                 // world position
    void setPosition(Vec3 world);
    Quat rotation() const;                 // world rotation
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 inverseTransformPoint(Vec3 world) const { return worldToLocal().transformPoint(world); }
    Vec3 forward() const { return rotation().rotate({0, 0, 1}); }
    Vec3 up() const { return rotation().rotate({0, 1, 0}); }
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

// A behaviour attached to a scene object. The runtime calls the hooks; the default of each does nothing.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

    // Lower values start first; the scene start-up order of the game relies on it.
    virtual int executionOrder() const { return 0; }

    virtual void awake() {}                      // once, when the object is first active
    virtual void start() {}                      // once, before the first update
    // The scene calls these three only on components whose class overrides them (see addComponent).
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void fixedUpdate(float /*dt*/) {}
    virtual void onEnable() {}                   // each time the object becomes active
    virtual void onDisable() {}                  // each time the object stops being active
    virtual void onPointerDown() {}              // a press began on this object's collider
    virtual void onPointerUp() {}                // the press that began on this object ended
    virtual void onCollisionEnter(GameObject& /*other*/, float /*impulse*/) {}
    virtual void onDestroy() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Scene;
    static constexpr std::uint8_t kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    // Which of the frame hooks the component's class overrides: a class that does not declare one of its own
    // names the base's member.
    template <class T>
    static constexpr std::uint8_t overriddenHooks() {
        using Hook = void (Component::*)(float);
        std::uint8_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Hook>) m |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::update), Hook>) m |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Hook>) m |= kLateUpdateHook;
        return m;
    }
    GameObject* owner_ = nullptr;
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
};

// A named node of a scene: tag, active flag, parent and children, a transform and its components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Re-parents the object; with keepWorld its world pose stays where it is.
    void setParent(GameObject* parent, bool keepWorld = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // A descendant by name, active or not.
    GameObject* findChild(const std::string& name) const;

    Scene& scene() const { return *scene_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = Component::overriddenHooks<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's component or the first one found depth first among its children.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_)
            if (includeInactive || ch->activeSelf()) ch->collect<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void activationChanged(bool wasActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A service owned by one scene (the physics world, tweens, the camera rig ...), given a hook at its place
// in the frame. Phases run in the order of the enum; within a phase, systems run in creation order.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void input() {}                     // frame step 1
    virtual void fixedStep(float /*dt*/) {}     // frame step 2, after the components' fixedUpdate
    virtual void animate(float /*dt*/) {}       // frame step 6
    virtual void objectDestroyed(GameObject&) {}
};

// The objects of one loaded scene and the services it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    // The first active object with that name, in creation order.
    GameObject* find(const std::string& name) const;
    // The first object with that name, active or not.
    GameObject* findIncludingInactive(const std::string& name) const;
    std::vector<GameObject*> findWithTag(const std::string& tag) const;
    // Removes the object and its children at the end of the frame.
    void destroy(GameObject& object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Counts the frames that freed objects: a pointer found in the scene is good while this stays the same.
    long removals() const { return removals_; }

    // The scene's service of type T, created on first use.
    template <class T>
    T& system() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systemIndex_.emplace(typeid(T), systems_.size());
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
    }
    const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

    // Runtime side: life cycle and the frame's component passes.
    void wakeAll();             // awake() on every active object's components, in creation order
    void runPendingStarts();
    bool startsPending() const { return startsPending_; }    // start() on awoken components that have not started, by execution order
    void fixedUpdateAll(float dt);
    void updateAll(float dt);
    void lateUpdateAll(float dt);
    void flushDestroyed();
    // Moves an object (with its children) out of this scene into another, keeping it alive.
    void transferTo(GameObject& object, Scene& other);

private:
    friend class GameObject;
    enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
    template <class F>
    void forEachLiveComponent(Hook hook, F&& f);
    void rebuildHookLists();
    void wake(GameObject& object);
    void detachFromParent(GameObject& object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    bool startsPending_ = false;
    bool live_ = false;
    // Per hook, the started components that override it, in object creation order; rebuilt after a start, a
    // removal or a move between scenes. Activity and enabled flags are checked as each one is called.
    std::vector<Component*> hooked_[kHookCount];
    bool hooksDirty_ = true;
    long removals_ = 0;
};

// Scene registry and loading. Builders create a scene's objects; loadScene swaps scenes at the end of the frame
// (of the next frame when called between frames), never under the code that asked.
using SceneBuilder = std::function<void(Scene&)>;
void registerScene(const std::string& name, SceneBuilder builder);
bool hasScene(const std::string& name);
void loadScene(const std::string& name);
// The scene being played, or null before the first load.
Scene* currentScene();
// An active object by name in the current scene, then among the objects that survive scene loads.
GameObject* find(const std::string& name);
// Keeps the object (a root object) alive across scene loads.
void dontDestroyOnLoad(GameObject& object);

}  // namespace platform
