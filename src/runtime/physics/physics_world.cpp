/*
 * Owns the Bullet world with its tray, dice and pick shapes, and advances it in substeps of fixed
 * length. step() banks frame time and spends it in whole substeps; each one moves the bodies,
 * compares contacts with those of the substep before, updates rolling dice and last hands the
 * queued reports to the callbacks. Pick shapes take no part in collisions and serve only
 * rayCastAll(), which finds them together with the dice. Objects are found again by the id and
 * kind stored in their Bullet user indices.
 */
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/die_faces.h"
#include "runtime/physics/physics_world_impl.h"

namespace platform {

namespace {

constexpr float kFloorThickness = 1.0f;  // a thick box: a plane floor lets dice sink and jitter
constexpr float kWallThickness = 1.0f;
constexpr float kTrayFriction = 0.8f;
constexpr float kTrayRestitution = 0.55f;
// Bullet keeps contact points for shapes that are close but still apart; only points within this
// distance count as touching.
constexpr float kTouchDistance = 0.001f;

std::uintptr_t address(const btCollisionObject* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

}  // namespace

PhysicsWorld::Impl::Impl(const PhysicsWorldConfig& cfg) : config(cfg) {
    // A substep is never longer than 1/120 s: lower rates are raised to 120 Hz, and a rate that is
    // not finite becomes 120 Hz.
    const float hz = std::isfinite(cfg.stepHz) ? std::max(cfg.stepHz, 120.0f) : 120.0f;
    config.stepHz = hz;
    config.maxSubStepsPerCall = std::max(cfg.maxSubStepsPerCall, 1);
    subStep = 1.0f / hz;
    world.setGravity(btVector3(0.0f, config.gravityY, 0.0f));
    buildTray();
}

// Objects that are disabled have already left the world, so only enabled ones are taken out here.
// This has to happen in the body, before the members that own the objects are destroyed.
PhysicsWorld::Impl::~Impl() {
    // Bullet's world touches every object it still holds when it is destroyed.
    for (auto& die : dice)
        if (die->enabled) world.removeRigidBody(die->body.get());
    for (auto& pick : picks)
        if (pick->enabled) world.removeCollisionObject(pick->object.get());
    for (auto& body : trayBodies) world.removeRigidBody(body.get());
}

void PhysicsWorld::Impl::buildTray() {
    const TrayDesc& t = config.tray;
    const float hx = std::max(t.halfX, 0.5f);
    const float hz = std::max(t.halfZ, 0.5f);
    const float wallHalfHeight = std::max(t.wallHeight, 1.0f) * 0.5f;
    struct Slab {
        btVector3 halfExtents;
        btVector3 centre;
    };
    // The floor's top lies at floorY and the walls' inner faces at the tray's edge: with centreX 0
    // and halfX 6 the left wall is centred at -6.5 and its inner face is at -6. The slabs reach
    // one wall thickness further out so that the corners are closed.
    const Slab slabs[] = {
        {{hx + kWallThickness, kFloorThickness * 0.5f, hz + kWallThickness},
         {t.centreX, t.floorY - kFloorThickness * 0.5f, t.centreZ}},
        {{kWallThickness * 0.5f, wallHalfHeight, hz + kWallThickness},
         {t.centreX - hx - kWallThickness * 0.5f, t.floorY + wallHalfHeight, t.centreZ}},
        {{kWallThickness * 0.5f, wallHalfHeight, hz + kWallThickness},
         {t.centreX + hx + kWallThickness * 0.5f, t.floorY + wallHalfHeight, t.centreZ}},
        {{hx + kWallThickness, wallHalfHeight, kWallThickness * 0.5f},
         {t.centreX, t.floorY + wallHalfHeight, t.centreZ - hz - kWallThickness * 0.5f}},
        {{hx + kWallThickness, wallHalfHeight, kWallThickness * 0.5f},
         {t.centreX, t.floorY + wallHalfHeight, t.centreZ + hz + kWallThickness * 0.5f}},
    };
    for (const Slab& slab : slabs) {
        auto shape = std::make_unique<btBoxShape>(slab.halfExtents);
        // Zero mass makes the body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(slab.centre);
        info.m_friction = kTrayFriction;
        info.m_restitution = kTrayRestitution;
        auto body = std::make_unique<btRigidBody>(info);
        body->setUserIndex(kTrayId);
        body->setUserIndex2(static_cast<int>(PhysObjectKind::Tray));
        world.addRigidBody(body.get(), kGroupTray, kGroupDie);
        // Bullet holds plain pointers and owns neither shape nor body, so both are kept here for
        // as long as the world uses them.
        trayShapes.push_back(std::move(shape));
        trayBodies.push_back(std::move(body));
    }
}

// Dice and pick shapes share one range of ids, since a ray hit or contact names its object by id;
// the tray's id is reserved.
bool PhysicsWorld::Impl::idTaken(int id) const {
    return id == kTrayId || findDie(id) != nullptr || findPick(id) != nullptr;
}

DieBody* PhysicsWorld::Impl::findDie(int id) const {
    for (const auto& die : dice)
        if (die->id == id) return die.get();
    return nullptr;
}

PickShape* PhysicsWorld::Impl::findPick(int id) const {
    for (const auto& pick : picks)
        if (pick->id == id) return pick.get();
    return nullptr;
}

// Pairs are keyed by address. If they outlived their object, a new one at the same address would
// seem to be touching already and its first contact would go unreported.
void PhysicsWorld::Impl::forgetPairsOf(const btCollisionObject* object) {
    const std::uintptr_t a = address(object);
    std::erase_if(touching, [a](const Pair& p) { return p.first == a || p.second == a; });
}

void PhysicsWorld::Impl::runSubStep() {
    // Skipped steps count too, so the number follows simulated time, not the work done by Bullet.
    ++subSteps;
    // With every die pinned nothing can move, touch or come to rest: the step is skipped.
    const bool anyFree = std::any_of(dice.begin(), dice.end(), [](const auto& d) { return d->enabled && !d->held; });
    if (anyFree) {
        // maxSubSteps 0: exactly one step of exactly subStep seconds; the accumulator is ours.
        world.stepSimulation(subStep, 0, subStep);
        // Contacts are read before the dice are updated, because that update may move a die or pin
        // it.
        collectContacts();
        updateRollingDice();
    }
    deliverReports();
}

// Reports only pairs that were not touching in the previous collection. A pair that touches in
// steps 1 and 2, parts in step 3 and meets again in step 4 is reported in steps 1 and 4.
void PhysicsWorld::Impl::collectContacts() {
    std::set<Pair> now;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool aDie = a->getUserIndex2() == static_cast<int>(PhysObjectKind::Die);
        const bool bDie = b->getUserIndex2() == static_cast<int>(PhysObjectKind::Die);
        if (!aDie && !bDie) continue;
        bool touchingNow = false;
        float impulse = 0.0f;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (point.getDistance() <= kTouchDistance) {
                touchingNow = true;
                impulse += point.getAppliedImpulse();
            }
        }
        if (!touchingNow) continue;
        // Ordering the two addresses gives a pair the same key whichever body Bullet lists first.
        const Pair key = std::minmax(address(a), address(b));
        now.insert(key);
        // A lasting contact stays in the new set but is not reported again.
        if (touching.count(key) != 0) continue;
        auto report = [&](const btCollisionObject* die, const btCollisionObject* other) {
            pendingContacts.push_back({die->getUserIndex(), other->getUserIndex(),
                                       static_cast<PhysObjectKind>(other->getUserIndex2()),
                                       impulse});
        };
        if (aDie) report(a, b);
        if (bDie) report(b, a);
    }
    // Replacing the whole set also forgets the pairs that have parted, so their next touch counts
    // as new.
    touching.swap(now);
}

void PhysicsWorld::Impl::deliverReports() {
    // Swap out first: a callback may throw a die, which queues or delivers more reports.
    std::vector<ContactReport> contacts;
    contacts.swap(pendingContacts);
    std::vector<RollReport> rolls;
    rolls.swap(pendingRolls);
    // Contacts go out before rolls, so a die's End comes after the contacts queued in the same
    // substep.
    if (onContact)
        for (const ContactReport& c : contacts) onContact(c);
    if (onRoll)
        for (const RollReport& r : rolls) onRoll(r);
}

PhysicsWorld::PhysicsWorld(const PhysicsWorldConfig& config)
    : impl_(std::make_unique<Impl>(config)) {}

PhysicsWorld::~PhysicsWorld() = default;

int PhysicsWorld::step(float dt) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return 0;
    Impl& w = *impl_;
    w.accumulator += dt;
    int taken = 0;
    // A hair of tolerance so that dt = k * subStep takes k steps despite float rounding.
    const float due = w.subStep * (1.0f - 1e-4f);
    while (w.accumulator >= due && taken < w.config.maxSubStepsPerCall) {
        // The tolerance can start a step with slightly less time banked than it uses, hence the
        // floor at zero.
        w.accumulator = std::max(w.accumulator - w.subStep, 0.0f);
        w.runSubStep();
        ++taken;
    }
    // Time left over at the cap is dropped, so a long stall slows the dice down instead of piling
    // up steps. With a cap of 8 at 120 Hz, a frame of 0.1 s owes 12 steps, runs 8 and loses the
    // other 1/30 s.
    if (taken == w.config.maxSubStepsPerCall) w.accumulator = 0.0f;
    return taken;
}

float PhysicsWorld::subStepSeconds() const { return impl_->subStep; }

std::uint64_t PhysicsWorld::subStepsTaken() const { return impl_->subSteps; }

void PhysicsWorld::setContactCallback(std::function<void(const ContactReport&)> callback) {
    impl_->onContact = std::move(callback);
}

void PhysicsWorld::setRollCallback(std::function<void(const RollReport&)> callback) {
    impl_->onRoll = std::move(callback);
}

// --- pick-only shapes ---------------------------------------------------------------------------

bool PhysicsWorld::Impl::addPick(int id, std::unique_ptr<btCollisionShape> shape,
                                 const PhysPose& pose) {
    Impl& w = *this;
    // On refusal the shape is freed with the parameter that owns it, and nothing has been added to
    // the world.
    if (w.idTaken(id) || !finitePose(pose)) return false;
    auto pick = std::make_unique<PickShape>();
    pick->id = id;
    pick->object = std::make_unique<btCollisionObject>();
    pick->object->setCollisionShape(shape.get());
    pick->object->setWorldTransform(toBt(pose));
    pick->object->setCollisionFlags(pick->object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    pick->object->setUserIndex(id);
    pick->object->setUserIndex2(static_cast<int>(PhysObjectKind::Pick));
    // The object keeps the raw pointer set above; moving the owner does not move the shape, so it
    // remains valid.
    pick->shape = std::move(shape);
    // Bullet checks the filter from both sides: the shape accepts only the ray group, and
    // rayCastAll() in turn names the pick group in its mask.
    w.world.addCollisionObject(pick->object.get(), kGroupPick, kGroupRay);
    w.picks.push_back(std::move(pick));
    return true;
}

bool PhysicsWorld::addPickBox(int id, const Vec3& halfExtents, const PhysPose& pose) {
    // NaN fails each comparison, so it is refused like a zero or negative extent.
    if (!(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f)) return false;
    return impl_->addPick(id, std::make_unique<btBoxShape>(toBt(halfExtents)), pose);
}

bool PhysicsWorld::addPickSphere(int id, float radius, const PhysPose& pose) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) return false;
    return impl_->addPick(id, std::make_unique<btSphereShape>(radius), pose);
}

void PhysicsWorld::setPickPose(int id, const PhysPose& pose) {
    PickShape* pick = impl_->findPick(id);
    if (pick == nullptr || !finitePose(pose)) return;
    pick->object->setWorldTransform(toBt(pose));
    // Rays find objects through their bounding boxes, and steps are skipped while no die is free,
    // so the box is refreshed at once. A disabled shape is not in the world and gets its box when
    // it is added again.
    if (pick->enabled) impl_->world.updateSingleAabb(pick->object.get());
}

void PhysicsWorld::setPickEnabled(int id, bool enabled) {
    PickShape* pick = impl_->findPick(id);
    // Returning on an unchanged state keeps the object from being added or removed twice.
    if (pick == nullptr || pick->enabled == enabled) return;
    pick->enabled = enabled;
    if (enabled)
        impl_->world.addCollisionObject(pick->object.get(), kGroupPick, kGroupRay);
    else
        impl_->world.removeCollisionObject(pick->object.get());
}

void PhysicsWorld::removePick(int id) {
    Impl& w = *impl_;
    auto it = std::find_if(w.picks.begin(), w.picks.end(),
                           [id](const auto& p) { return p->id == id; });
    if (it == w.picks.end()) return;
    // The object must leave the world before the erase below frees it.
    if ((*it)->enabled) w.world.removeCollisionObject((*it)->object.get());
    w.picks.erase(it);
}

// --- rays ---------------------------------------------------------------------------------------

std::vector<RayHit> PhysicsWorld::rayCastAll(const Vec3& from, const Vec3& to) const {
    std::vector<RayHit> hits;
    const btVector3 a = toBt(from);
    const btVector3 b = toBt(to);
    const btScalar length = (b - a).length();
    if (!(length > 0.0f) || !std::isfinite(length)) return hits;
    // Collects every object along the ray, not just the nearest.
    btCollisionWorld::AllHitsRayResultCallback result(a, b);
    result.m_collisionFilterGroup = kGroupRay;
    result.m_collisionFilterMask = kGroupDie | kGroupPick;
    impl_->world.rayTest(a, b, result);
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
        const btCollisionObject* object = result.m_collisionObjects[i];
        // Bullet gives hits as fractions of the ray: 0.25 on a ray 20 units long is a distance of
        // 5.
        hits.push_back({object->getUserIndex(),
                        static_cast<PhysObjectKind>(object->getUserIndex2()),
                        fromBt(result.m_hitPointWorld[i]), result.m_hitFractions[i] * length});
    }
    // Bullet's hits come in no promised order; nearest goes first, and equal distances are settled
    // by id to keep the result repeatable.
    std::sort(hits.begin(), hits.end(), [](const RayHit& l, const RayHit& r) {
        return l.distance != r.distance ? l.distance < r.distance : l.id < r.id;
    });
    return hits;
}

}  // namespace platform
