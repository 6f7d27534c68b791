#pragma once
// The physics-dice kit as scene components: the scene's dice world (a stepped rigid-body simulation with a walled
// tray), and on each die object its body (the throw), its rollable die (roll-begin and roll-end reports, whether it
// rolls) and its face reader (the face closest to up). Contacts reach the die's components as onCollisionEnter.
//
// A die object's transform follows its body at every fixed step. Deactivating the object takes its body out of the
// world; activating it puts the body back, held still at the object's pose, so a die placed while put away appears
// where it was placed. Moving an active die's transform places (and holds) its body there at the next step.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

class PhysicsWorld;
class DieBody;
class RollableDie;

// The box the dice roll in: the top of its floor at centre.y, walls around centre.x +- halfX by centre.z +- halfZ.
struct DiceTray {
    Vec3 centre{};
    float halfX = 6.0f;
    float halfZ = 6.0f;
    float wallHeight = 8.0f;
};

// What a face reader sees: the face whose normal points most nearly up.
struct DieFace {
    int value = 0;            // 1..6, 0 when the die has no body
    std::string valueText;    // the value as decimal text, "" when the die has no body
    float cosToUp = 0.0f;     // cosine between that face's normal and world up
};

// The scene's dice simulation (scene.system<DiceWorld>()). It steps at every fixed step of the frame and
// delivers roll and contact reports after each step, never from inside the simulation.
class DiceWorld : public SceneSystem {
public:
    explicit DiceWorld(Scene& scene);
    ~DiceWorld() override;

    // The tray; a scene builder sets it before the dice wake. Changing it later rebuilds the world with every
    // die held at its object's pose. trayObject is the object dice hear about when they hit the tray; without
    // one the world makes an object "DiceTray" on first need.
    void setTray(const DiceTray& tray, GameObject* trayObject = nullptr);
    const DiceTray& tray() const { return tray_; }
    GameObject& trayObject();

    void fixedStep(float dt) override;
    void objectDestroyed(GameObject& object) override;

    // Number of dice whose bodies are in the world now.
    int bodyCount() const;

    // What a die must not come to rest over: asked with the centre and half edge of a die lying flat and still,
    // in world space, it answers the spot to leave (a token the die would hide), or nothing. A die over such a
    // spot is moved on like a cocked one, a few times at most in one roll. Runs inside the physics step: it may
    // read the scene, never change it.
    using RestCheck = std::function<std::optional<Vec3>(Vec3 centre, float halfEdge)>;
    void setRestCheck(RestCheck check);

    // --- used by the die components -----------------------------------------------------------------------------
    void attach(DieBody& die);
    void detach(DieBody& die);
    void throwDie(DieBody& die, Vec3 direction, float maxDeviationDeg, float velocityMul, float angularMul,
                  int forcedValue);
    bool isRolling(const DieBody& die) const;
    DieFace topFace(const DieBody& die) const;
    int nudgeCount(const DieBody& die) const;

private:
    struct Entry;
    struct Report;
    void buildWorld();
    void placeMovedDice();
    void followBodies();
    void dispatch();
    Entry* entryOf(int id);
    const Entry* entryOf(const DieBody& die) const;

    Scene& scene_;
    DiceTray tray_;
    RestCheck restCheck_;
    GameObject* trayObject_ = nullptr;
    std::unique_ptr<PhysicsWorld> world_;
    std::vector<Entry> entries_;
    std::vector<Report> pending_;
    int nextId_ = 1;
    bool dispatching_ = false;
};

// A die's rigid body. It joins the world when its object becomes active and leaves it when it stops being active.
class DieBody : public Component {
public:
    // Half the edge of the die's box, in world units; read when the body joins the world.
    float halfEdge = 0.5f;

    // Throws the die: launch along direction, turned at random by at most maxDeviationDeg, at a speed scaled by
    // velocityMul, with a spin scaled by angularMul. Drawn from the game's seeded random source. A die whose
    // object is inactive is not thrown.
    void throwDie(Vec3 direction, float maxDeviationDeg, float velocityMul, float angularMul);
    // The next throw of this die comes to rest showing v (1..6); 0 cancels, other values are ignored.
    void forceNextValue(int v);
    int forcedNextValue() const { return forcedNext_; }

    bool inWorld() const { return id_ != 0; }
    // Nudges given to the current or last roll because the die came to rest cocked.
    int nudgeCount() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class DiceWorld;
    DiceWorld* world() const;
    int id_ = 0;
    int forcedNext_ = 0;
};

// The rolling side of a die: reports when a roll begins and when the die has come to rest, and whether it is
// rolling. It reports for the DieBody on its own object.
class RollableDie : public Component {
public:
    using Handler = std::function<void(RollableDie&)>;

    // Handlers run on the frame loop, after the physics step (roll-begin: right after the throw).
    int subscribeRollBegin(Handler handler);
    int subscribeRollEnd(Handler handler);
    void unsubscribe(int subscription);

    bool isRolling() const;
    // Value of the last finished roll, 0 before the first or after clearLastResult.
    int lastResult() const { return lastResult_; }
    void clearLastResult() { lastResult_ = 0; }
    DieBody* body() const { return gameObject().getComponent<DieBody>(); }

    // From the dice world.
    void reportRollBegin();
    void reportRollEnd(int value);

private:
    struct Subscription {
        int id;
        bool end;
        Handler handler;
    };
    void notify(bool end);
    std::vector<Subscription> subscriptions_;
    int nextSubscription_ = 1;
    int lastResult_ = 0;
};

// Reads which face of the die on its own object lies on top.
class DieFaceReader : public Component {
public:
    DieFace closestFaceToUp() const;
};

// Test and protocol hooks that decide what the next throws show.
namespace DiceDebug {
// The next throw of any die shows v (1..6); 0 cancels; other values are ignored. A die's own forced value wins.
void forceNextValue(int v);
// The next throw of that die shows v; the die object needs a DieBody.
void forceNextValue(GameObject& die, int v);
int pendingValue();
// Clears the value for any die.
void reset();
}  // namespace DiceDebug

}  // namespace platform
