/*
 * Ties die objects in a scene to bodies in a PhysicsWorld. A DieBody joins the scene's DiceWorld
 * when enabled and leaves it when disabled or destroyed. Each fixed step first hands poses the
 * game changed to the bodies, then simulates, copies the moving bodies back to their objects, and
 * last delivers the queued contact and roll reports to components and subscribers. Throws go from
 * DieBody through DiceWorld to the physics and may carry a forced value that is used once.
 */
#include "platform/dice_kit.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "platform/device.h"
#include "platform/time.h"
#include "runtime/physics/die_faces.h"
#include "runtime/physics/physics_world.h"

namespace platform {

namespace {
// Differences below these are float noise of the parent chain, not a die the game moved.
constexpr float kMovedDistanceSq = 1e-8f;
// Applied to each quaternion component on its own; the squared limit above amounts to a distance
// of 1e-4.
constexpr float kMovedQuatComponent = 1e-5f;

// Value for the next die thrown that has no forced value of its own; 0 means none. It is shared by
// the dice of every scene.
int gForcedAnyDie = 0;

bool validFace(int v) { return v >= 1 && v <= 6; }

PhysPose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

bool samePose(const PhysPose& a, const PhysPose& b) {
    if ((a.position - b.position).sqrMagnitude() > kMovedDistanceSq) return false;
    const Quat& p = a.rotation;
    const Quat& q = b.rotation;
    auto near = [](float x, float y) { return std::abs(x - y) <= kMovedQuatComponent; };
    // q and -q are the same rotation.
    return (near(p.x, q.x) && near(p.y, q.y) && near(p.z, q.z) && near(p.w, q.w)) ||
           (near(p.x, -q.x) && near(p.y, -q.y) && near(p.z, -q.z) && near(p.w, -q.w));
}

DieFace toDieFace(const FaceReading& r) { return {r.value, std::to_string(r.value), r.cosToUp}; }
}  // namespace

// --- DiceWorld -------------------------------------------------------------------------------------------------

struct DiceWorld::Entry {
    int id = 0;
    // Not owned. The component calls detach when it is disabled or destroyed, and that erases the
    // entry.
    DieBody* die = nullptr;
    PhysPose written;   // the pose last given to the object, to tell when the game moved it
    bool free = false;  // thrown and not yet at rest when the step began: its object follows the body
};

// One queue carries both kinds, so contacts and roll events keep the order in which they were
// made. With contact set, the other object's fields and impulse count; otherwise rollEnd and value
// do.
struct DiceWorld::Report {
    bool contact = false;
    int dieId = 0;
    int otherId = 0;
    bool otherIsDie = false;
    float impulse = 0;
    bool rollEnd = false;
    int value = 0;
};

DiceWorld::DiceWorld(Scene& scene) : scene_(scene) {}

// Defined here because Entry and Report are complete types only in this file.
DiceWorld::~DiceWorld() = default;

// A null trayObject keeps the present one. Before the first die joins, the tray is only stored;
// afterwards the world is built anew to its measures.
void DiceWorld::setTray(const DiceTray& tray, GameObject* trayObject) {
    tray_ = tray;
    if (trayObject) trayObject_ = trayObject;
    if (world_) buildWorld();
}

GameObject& DiceWorld::trayObject() {
    if (!trayObject_) trayObject_ = &scene_.createObject("DiceTray");
    return *trayObject_;
}

// Replaces any earlier world. Dice keep their ids, so entries and DieBody ids stay valid, but the
// new bodies start from their objects' poses and take over no motion from the old ones.
void DiceWorld::buildWorld() {
    PhysicsWorldConfig config;
    config.tray.centreX = tray_.centre.x;
    config.tray.centreZ = tray_.centre.z;
    config.tray.floorY = tray_.centre.y;
    config.tray.halfX = tray_.halfX;
    config.tray.halfZ = tray_.halfZ;
    config.tray.wallHeight = tray_.wallHeight;
    world_ = std::make_unique<PhysicsWorld>(config);
    // Reports wait in a queue so that handlers, which may put dice away, never run inside the simulation.
    world_->setContactCallback([this](const ContactReport& c) {
        Report r;
        r.contact = true;
        r.dieId = c.dieId;
        r.otherId = c.otherId;
        r.otherIsDie = c.otherKind == PhysObjectKind::Die;
        r.impulse = c.impulse;
        pending_.push_back(r);
    });
    world_->setRollCallback([this](const RollReport& rr) {
        Report r;
        r.dieId = rr.dieId;
        r.rollEnd = rr.event == RollEvent::End;
        r.value = rr.value;
        pending_.push_back(r);
    });
    if (restCheck_) world_->setRestCheck([this](const Vec3& c, float h) { return restCheck_(c, h); });
    // Reports still queued here came from the world just replaced.
    pending_.clear();
    for (Entry& e : entries_) {
        e.written = poseOf(e.die->transform());
        world_->createDie(e.id, e.written, e.die->halfEdge);
    }
}

// The world gets a lambda that reads restCheck_ at each call, and buildWorld installs the same
// one, so a rebuilt world keeps the check.
void DiceWorld::setRestCheck(RestCheck check) {
    restCheck_ = std::move(check);
    if (world_) world_->setRestCheck([this](const Vec3& c, float h) { return restCheck_(c, h); });
}

int DiceWorld::bodyCount() const { return static_cast<int>(entries_.size()); }

// The pointer leads into a vector, so it holds only until a die is attached or detached; look the
// entry up again after running handlers.
DiceWorld::Entry* DiceWorld::entryOf(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

const DiceWorld::Entry* DiceWorld::entryOf(const DieBody& die) const {
    if (die.id_ == 0) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == die.id_; });
    return it == entries_.end() ? nullptr : &*it;
}

void DiceWorld::attach(DieBody& die) {
    if (die.id_ != 0) return;
    // Must come before the entry is added: buildWorld creates a body for each entry, and this die
    // would then be created twice under one id.
    if (!world_) buildWorld();
    Entry e;
    e.id = nextId_++;
    e.die = &die;
    e.written = poseOf(die.transform());
    // On failure the die keeps id 0 and counts as not attached; the number drawn for it is not
    // used again.
    if (!world_->createDie(e.id, e.written, die.halfEdge)) return;
    entries_.push_back(e);
    die.id_ = e.id;
}

// A second call returns at once because the id is 0 by then, so being disabled and later destroyed
// does no harm. The id is cleared last, since the removals before it still read it.
void DiceWorld::detach(DieBody& die) {
    if (die.id_ == 0) return;
    if (world_) world_->removeDie(die.id_);
    std::erase_if(entries_, [&](const Entry& e) { return e.id == die.id_; });
    die.id_ = 0;
}

// Compares each object with the pose last written to it, not with its body, so only a move made
// from outside the simulation is passed on.
void DiceWorld::placeMovedDice() {
    for (Entry& e : entries_) {
        PhysPose now = poseOf(e.die->transform());
        if (samePose(now, e.written)) continue;
        world_->setDiePose(e.id, now);
        e.written = now;
    }
}

void DiceWorld::followBodies() {
    for (Entry& e : entries_) {
        // A die pinned all step long lies where its object already says.
        if (!e.free) continue;
        PhysPose p = world_->diePose(e.id);
        Transform& t = e.die->transform();
        t.setPosition(p.position);
        t.setRotation(p.rotation);
        // Keep what the transform reads back, so that the parent chain's rounding does not look like a move.
        e.written = poseOf(t);
    }
}

void DiceWorld::fixedStep(float dt) {
    if (!world_ || entries_.empty()) return;
    placeMovedDice();
    // Noted before the step, so that a die which comes to rest during it still has its final pose
    // copied to its object.
    for (Entry& e : entries_) e.free = !world_->isHeld(e.id);
    world_->step(dt);
    followBodies();
    // Runs after the objects have followed their bodies, so handlers see the dice where this step
    // left them.
    dispatch();
    // Asks the world again instead of using free, because the step or a handler may have changed
    // which dice are held.
    for (const Entry& e : entries_)
        if (!world_->isHeld(e.id)) Time::keepFrames();
}

void DiceWorld::dispatch() {
    if (dispatching_) return;  // the outer pass picks up what a handler caused
    dispatching_ = true;
    while (!pending_.empty()) {
        // Handlers may cause new reports, which would upset a loop over pending_ itself. They land
        // in the emptied queue and are taken up by the next round of the while loop.
        std::vector<Report> batch;
        batch.swap(pending_);
        for (const Report& r : batch) {
            Entry* e = entryOf(r.dieId);
            if (!e) continue;  // put away since the report was made
            GameObject& object = e->die->gameObject();
            if (!r.contact) {
                if (RollableDie* roll = object.getComponent<RollableDie>()) {
                    if (r.rollEnd)
                        roll->reportRollEnd(r.value);
                    else
                        roll->reportRollBegin();
                }
                continue;
            }
            GameObject* other = nullptr;
            if (r.otherIsDie) {
                Entry* o = entryOf(r.otherId);
                // The other die has left the world since the contact, so there is no object to
                // name and the report is dropped.
                if (!o) continue;
                other = &o->die->gameObject();
            } else {
                other = &trayObject();
            }
            // A copy of the list, so that a handler which adds a component does not disturb the
            // loop.
            std::vector<Component*> targets;
            for (auto& c : object.components()) targets.push_back(c.get());
            for (Component* c : targets) {
                if (!entryOf(r.dieId)) break;  // a handler put the die away
                if (c->enabled() && c->awoken()) c->onCollisionEnter(*other, r.impulse);
            }
        }
    }
    dispatching_ = false;
}

// Forgets the destroyed tray object; trayObject creates a new one when it is next needed.
void DiceWorld::objectDestroyed(GameObject& object) {
    if (&object == trayObject_) trayObject_ = nullptr;
}

void DiceWorld::throwDie(DieBody& die, Vec3 direction, float maxDeviationDeg, float velocityMul, float angularMul,
                         int forcedValue) {
    Entry* e = entryOf(die.id_);
    if (!e) return;
    Time::keepFrames();
    PhysPose now = poseOf(die.transform());
    // The game may have placed the die since the last step, and the throw has to start from there.
    // The same check in placeMovedDice would come too late.
    if (!samePose(now, e->written)) {
        world_->setDiePose(e->id, now);
        e->written = now;
    }
    // Has to be set before the throw it applies to; 0 or another value outside 1 to 6 leaves the
    // result open.
    if (validFace(forcedValue)) world_->forceNextValue(e->id, forcedValue);
    // One draw from the game's stream seeds the throw, so a seed replays every throw of a match.
    std::mt19937_64 rng(Random::game().nextBits());
    world_->throwDie(e->id, direction, maxDeviationDeg, velocityMul, angularMul, rng);
    // Delivers reports made by the throw now instead of after the next step. When the throw comes
    // from a handler this returns at once and the running dispatch delivers them.
    dispatch();
}

bool DiceWorld::isRolling(const DieBody& die) const {
    const Entry* e = entryOf(die);
    return e && world_->isRolling(e->id);
}

// A die outside the world gives a default DieFace; DieFaceReader reads the rotation instead in
// that case.
DieFace DiceWorld::topFace(const DieBody& die) const {
    const Entry* e = entryOf(die);
    if (!e) return {};
    return toDieFace(world_->topFace(e->id));
}

int DiceWorld::nudgeCount(const DieBody& die) const {
    const Entry* e = entryOf(die);
    return e ? world_->nudgeCount(e->id) : 0;
}

// --- DieBody ---------------------------------------------------------------------------------------------------

DiceWorld* DieBody::world() const { return gameObject().scene().findSystem<DiceWorld>(); }

void DieBody::onEnable() { gameObject().scene().system<DiceWorld>().attach(*this); }

void DieBody::onDisable() {
    if (DiceWorld* w = world()) w->detach(*this);
}

void DieBody::onDestroy() {
    if (DiceWorld* w = world()) w->detach(*this);
}

void DieBody::throwDie(Vec3 direction, float maxDeviationDeg, float velocityMul, float angularMul) {
    DiceWorld* w = world();
    // Returns before a forced value is taken, so a throw that cannot happen does not use it up.
    if (!w || !inWorld()) return;
    int forced = 0;
    // The die's own value goes first and leaves the shared one alone: with 3 set here and 5 for
    // any die, this throw takes 3 and the 5 waits for a later throw. exchange clears the value
    // taken.
    if (forcedNext_ != 0) {
        forced = std::exchange(forcedNext_, 0);
    } else if (gForcedAnyDie != 0) {
        forced = std::exchange(gForcedAnyDie, 0);
    }
    w->throwDie(*this, direction, maxDeviationDeg, velocityMul, angularMul, forced);
}

// 0 withdraws a pending value; other numbers outside 1 to 6 are ignored and leave it as it was.
void DieBody::forceNextValue(int v) {
    if (v == 0 || validFace(v)) forcedNext_ = v;
}

int DieBody::nudgeCount() const {
    DiceWorld* w = world();
    return w ? w->nudgeCount(*this) : 0;
}

// --- RollableDie -----------------------------------------------------------------------------------------------

int RollableDie::subscribeRollBegin(Handler handler) {
    subscriptions_.push_back({nextSubscription_, false, std::move(handler)});
    return nextSubscription_++;
}

int RollableDie::subscribeRollEnd(Handler handler) {
    subscriptions_.push_back({nextSubscription_, true, std::move(handler)});
    return nextSubscription_++;
}

void RollableDie::unsubscribe(int subscription) {
    std::erase_if(subscriptions_, [subscription](const Subscription& s) { return s.id == subscription; });
}

bool RollableDie::isRolling() const {
    DieBody* b = body();
    DiceWorld* w = b ? gameObject().scene().findSystem<DiceWorld>() : nullptr;
    return w && w->isRolling(*b);
}

void RollableDie::reportRollBegin() { notify(false); }

void RollableDie::reportRollEnd(int value) {
    // Stored before the handlers run, so one that reads the last result gets the new value.
    lastResult_ = value;
    notify(true);
}

void RollableDie::notify(bool end) {
    // A handler may unsubscribe (itself or another); run those subscribed when the report came.
    std::vector<int> ids;
    for (const Subscription& s : subscriptions_)
        if (s.end == end) ids.push_back(s.id);
    for (int id : ids) {
        // Looked up again by id, since an earlier handler may have removed this subscription or
        // moved the elements of the vector.
        auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                               [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions_.end()) continue;
        // Called through a copy, because a handler that unsubscribes itself would otherwise
        // destroy the function while it runs.
        Handler h = it->handler;
        h(*this);
    }
}

// --- DieFaceReader ---------------------------------------------------------------------------------------------

DieFace DieFaceReader::closestFaceToUp() const {
    DieBody* b = gameObject().getComponent<DieBody>();
    if (!b) return {};
    // While the die is in the world its body is read, which can differ from the drawn object if
    // the game has just moved that.
    if (DiceWorld* w = gameObject().scene().findSystem<DiceWorld>(); w && b->inWorld()) return w->topFace(*b);
    // Put away: the face that was on top where the die was last drawn.
    return toDieFace(readTopFace(transform().rotation()));
}

// --- DiceDebug -------------------------------------------------------------------------------------------------

namespace DiceDebug {
void forceNextValue(int v) {
    if (v == 0 || validFace(v)) gForcedAnyDie = v;
}
void forceNextValue(GameObject& die, int v) {
    if (DieBody* b = die.getComponent<DieBody>()) b->forceNextValue(v);
}
// Tells only of the shared value; one forced on a single die does not show here, and reset does
// not clear it.
int pendingValue() { return gForcedAnyDie; }
void reset() { gForcedAnyDie = 0; }
}  // namespace DiceDebug

}  // namespace platform
