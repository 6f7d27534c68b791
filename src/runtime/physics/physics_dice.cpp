// The dice of PhysicsWorld: creation, poses, throws, rest detection, cocked dice and the face
// reader. The world, tray, contacts and rays live in physics_world.cpp.

#include <algorithm>
#include <cmath>

#include "runtime/physics/die_faces.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/physics_world_impl.h"

namespace platform {

namespace {

constexpr float kDieMass = 1.0f;
// Lively, bouncy dice: a die that lands and slides keeps the face it was thrown with, which shows
// as an uneven spread of values; bounces and tumbling on the floor are what make throws fair. Bouncy
// enough for that and no more: a throw comes to rest in about a second (bench_dice_throw).
constexpr float kDieFriction = 0.9f;
constexpr float kDieRestitution = 0.65f;
constexpr float kDieLinearDamping = 0.05f;
constexpr float kDieAngularDamping = 0.15f;

// A cocked die is kicked up a little and turned towards its nearest face; each further nudge of
// the same roll is a bit stronger, so a die wedged somewhere is eventually shaken loose.
constexpr float kNudgeLift = 1.5f;
constexpr float kNudgeTowardsCentre = 0.75f;
constexpr float kNudgeSpin = 3.0f;
constexpr float kNudgeSpinGrowth = 1.0f;
constexpr float kNudgeSpinMax = 10.0f;
// A die whose centre stands higher than this many half edges above the floor is not lying on it.
constexpr float kOnFloorFactor = 1.3f;
// A die off the floor is pushed sideways at this speed times the nudge's number, up to the maximum; near the centre
// each nudge turns the push by this angle (radians).
constexpr float kNudgeOffPush = 1.0f;
constexpr float kNudgeOffPushMax = 4.0f;
constexpr float kNudgeTurn = 2.4f;
// A die moved off a spot it must not rest on hops this fast upwards and this far.
constexpr float kClearLift = 2.5f;
constexpr float kClearDistance = 1.2f;

// Draws the launch direction within a cone of half angle maxDeviation around `direction`, with
// directions spread evenly over the cap of the cone.
btVector3 deviate(const btVector3& direction, float maxDeviationRad, double u1, double u2) {
    const float cosMax = std::cos(std::clamp(maxDeviationRad, 0.0f, kPi));
    const float cosT = 1.0f - static_cast<float>(u1) * (1.0f - cosMax);
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = 2.0f * kPi * static_cast<float>(u2);
    const btVector3 helper = std::fabs(direction.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0);
    const btVector3 p1 = direction.cross(helper).normalized();
    const btVector3 p2 = direction.cross(p1);
    return direction * cosT + (p1 * std::cos(phi) + p2 * std::sin(phi)) * sinT;
}

btVector3 randomAxis(double u1, double u2) {
    const float z = 2.0f * static_cast<float>(u1) - 1.0f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float a = 2.0f * kPi * static_cast<float>(u2);
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

btQuaternion PhysicsWorld::Impl::modelRotation(const DieBody& die) const {
    return die.body->getOrientation() * die.label;
}

void PhysicsWorld::Impl::holdDie(DieBody& die) {
    btRigidBody& body = *die.body;
    body.setLinearFactor(btVector3(0, 0, 0));
    body.setAngularFactor(btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // A held die costs nothing: Bullet leaves a sleeping body out of its steps until something hits it.
    body.forceActivationState(ISLAND_SLEEPING);
    die.held = true;
}

void PhysicsWorld::Impl::cancelRoll(DieBody& die) {
    if (die.rolling && die.pendingValue == 0) die.pendingValue = die.forcedValue;
    die.rolling = false;
    die.forcedValue = 0;
    die.stillSeconds = 0.0f;
}

void PhysicsWorld::Impl::updateRollingDice() {
    for (const auto& die : dice)
        if (die->enabled && die->rolling) updateRollingDie(*die);
}

void PhysicsWorld::Impl::updateRollingDie(DieBody& die) {
    keepInsideTray(die);
    const btRigidBody& body = *die.body;
    const bool still = body.getLinearVelocity().length() < kRestSpeed &&
                       body.getAngularVelocity().length() < kRestSpin;
    die.stillSeconds = still ? die.stillSeconds + subStep : 0.0f;
    if (die.stillSeconds + subStep * 0.5f < kRestSeconds) return;
    const FaceReading reading = readTopFace(fromBt(modelRotation(die)));
    // Flat on the floor, or cocked: a die lying on or leaning against another one (or a wall) stands higher
    // than its half edge above the floor even when its top face is level.
    const btVector3 p = body.getCenterOfMassPosition();
    const float halfEdge = die.shape->getHalfExtentsWithMargin().y();
    const bool onFloor = p.y() - config.tray.floorY < halfEdge * kOnFloorFactor;
    if (reading.cosToUp < kFlatCos || !onFloor) {
        nudge(die, reading, !onFloor);
        return;
    }
    if (restCheck && die.clearMoves < kMaxClearMoves) {
        if (const std::optional<Vec3> spot = restCheck(fromBt(p), halfEdge)) {
            moveClear(die, toBt(*spot));
            return;
        }
    }
    finishRoll(die);
}

void PhysicsWorld::Impl::moveClear(DieBody& die, const btVector3& spot) {
    // A short hop away from the spot, far enough to clear it, leaning towards the tray's centre; no spin of its
    // own, so the die mostly keeps the face its roll gave it.
    const btVector3 p = die.body->getCenterOfMassPosition();
    btVector3 away(p.x() - spot.x(), 0.0f, p.z() - spot.z());
    btVector3 centre(config.tray.centreX - p.x(), 0.0f, config.tray.centreZ - p.z());
    if (centre.length2() > 1e-6f) centre.normalize();
    away = away.length2() > 1e-6f ? away.normalized() + centre * 0.5f : centre;
    if (away.length2() < 1e-6f) away = btVector3(1, 0, 0);
    away.normalize();
    const float airborne = 2.0f * kClearLift / std::fabs(config.gravityY);
    die.body->setLinearVelocity(btVector3(0, kClearLift, 0) + away * (kClearDistance / airborne));
    die.body->setAngularVelocity(btVector3(0, 0, 0));
    ++die.clearMoves;
    ++die.nudges;
    die.stillSeconds = 0.0f;
}

void PhysicsWorld::Impl::keepInsideTray(DieBody& die) {
    // A die that got out of the tray (or whose state broke) would never come to rest: put it
    // back above the centre and let it fall.
    const TrayDesc& t = config.tray;
    const btVector3 p = die.body->getCenterOfMassPosition();
    const bool broken = !std::isfinite(p.x()) || !std::isfinite(p.y()) || !std::isfinite(p.z());
    const bool outside = p.y() < t.floorY - 1.0f || std::fabs(p.x() - t.centreX) > t.halfX + 1.0f ||
                         std::fabs(p.z() - t.centreZ) > t.halfZ + 1.0f;
    if (!broken && !outside) return;
    btTransform back = die.body->getCenterOfMassTransform();
    if (broken) back.setRotation(btQuaternion::getIdentity());
    back.setOrigin(btVector3(t.centreX, t.floorY + 2.0f, t.centreZ));
    die.body->setCenterOfMassTransform(back);
    die.body->setLinearVelocity(btVector3(0, 0, 0));
    die.body->setAngularVelocity(btVector3(0, 0, 0));
    die.stillSeconds = 0.0f;
}

void PhysicsWorld::Impl::nudge(DieBody& die, const FaceReading& reading, bool offFloor) {
    btVector3 axis(-reading.normal.z, 0.0f, reading.normal.x);  // normal x up
    axis = axis.length2() > 1e-8f ? axis.normalized() : btVector3(1, 0, 0);
    const float spin = std::min(kNudgeSpin + kNudgeSpinGrowth * static_cast<float>(die.nudges),
                                kNudgeSpinMax);
    const btVector3 p = die.body->getCenterOfMassPosition();
    const btVector3 toCentre(config.tray.centreX - p.x(), 0.0f, config.tray.centreZ - p.z());
    const float distance = toCentre.length();
    const btVector3 towards = distance > 1e-4f ? toCentre / distance : btVector3(0, 0, 0);
    btVector3 sideways = towards * kNudgeTowardsCentre;
    if (offFloor) {
        // Lying on or against something: pushed off it, each nudge harder and, near the centre, each in another
        // direction, until it reaches the floor.
        const float a = kNudgeTurn * static_cast<float>(die.nudges);
        const btVector3 dir = distance > 1.0f ? towards : btVector3(std::cos(a), 0.0f, std::sin(a));
        sideways = dir * std::min(kNudgeOffPush * static_cast<float>(die.nudges + 1), kNudgeOffPushMax);
    }
    die.body->setAngularVelocity(axis * spin);
    die.body->setLinearVelocity(btVector3(0, kNudgeLift, 0) + sideways);
    ++die.nudges;
    die.stillSeconds = 0.0f;
}

void PhysicsWorld::Impl::finishRoll(DieBody& die) {
    if (die.forcedValue != 0) {
        die.label = toBt(relabelForValue(fromBt(die.body->getOrientation()), fromBt(die.label),
                                         die.forcedValue));
        die.forcedValue = 0;
    }
    const int value = readTopFace(fromBt(modelRotation(die))).value;
    die.lastResult = value;
    die.rolling = false;
    die.stillSeconds = 0.0f;
    // At rest it stays where it lies, out of the simulation, until it is thrown or put somewhere.
    holdDie(die);
    pendingRolls.push_back({die.id, RollEvent::End, value});
}

bool PhysicsWorld::createDie(int id, const PhysPose& pose, float halfEdge) {
    Impl& w = *impl_;
    if (w.idTaken(id) || !finitePose(pose) || !(halfEdge > 0.0f) || !std::isfinite(halfEdge))
        return false;
    auto die = std::make_unique<DieBody>();
    die->id = id;
    die->shape = std::make_unique<btBoxShape>(btVector3(halfEdge, halfEdge, halfEdge));
    btVector3 inertia;
    die->shape->calculateLocalInertia(kDieMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(kDieMass, nullptr, die->shape.get(), inertia);
    info.m_startWorldTransform = toBt(pose);
    info.m_friction = kDieFriction;
    info.m_restitution = kDieRestitution;
    info.m_linearDamping = kDieLinearDamping;
    info.m_angularDamping = kDieAngularDamping;
    die->body = std::make_unique<btRigidBody>(info);
    // Rest is detected here, never by Bullet's sleeping, which is slow and would freeze a die
    // that is merely balancing.
    die->body->setActivationState(DISABLE_DEACTIVATION);
    die->body->setCcdMotionThreshold(halfEdge * 0.5f);
    die->body->setCcdSweptSphereRadius(halfEdge * 0.8f);
    die->body->setUserIndex(id);
    die->body->setUserIndex2(static_cast<int>(PhysObjectKind::Die));
    w.world.addRigidBody(die->body.get(), kGroupDie, kDieMask);
    w.holdDie(*die);
    w.dice.push_back(std::move(die));
    return true;
}

void PhysicsWorld::removeDie(int id) {
    Impl& w = *impl_;
    auto it = std::find_if(w.dice.begin(), w.dice.end(), [id](const auto& d) { return d->id == id; });
    if (it == w.dice.end()) return;
    if ((*it)->enabled) w.world.removeRigidBody((*it)->body.get());
    w.forgetPairsOf((*it)->body.get());
    w.dice.erase(it);
}

bool PhysicsWorld::hasDie(int id) const { return impl_->findDie(id) != nullptr; }

void PhysicsWorld::setDiePose(int id, const PhysPose& pose) {
    Impl& w = *impl_;
    DieBody* die = w.findDie(id);
    if (die == nullptr || !finitePose(pose)) return;
    w.cancelRoll(*die);
    const btQuaternion bodyRotation = safeRotation(pose.rotation) * die->label.inverse();
    die->body->setCenterOfMassTransform(btTransform(bodyRotation, toBt(pose.position)));
    w.holdDie(*die);
    if (die->enabled) {
        // Contacts of the old place must not carry over to the new one.
        w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(die->body->getBroadphaseHandle(),
                                                                    &w.dispatcher);
        w.world.updateSingleAabb(die->body.get());
    }
}

PhysPose PhysicsWorld::diePose(int id) const {
    const DieBody* die = impl_->findDie(id);
    if (die == nullptr) return {};
    return {fromBt(die->body->getCenterOfMassPosition()), fromBt(impl_->modelRotation(*die))};
}

void PhysicsWorld::setDieEnabled(int id, bool enabled) {
    Impl& w = *impl_;
    DieBody* die = w.findDie(id);
    if (die == nullptr || die->enabled == enabled) return;
    die->enabled = enabled;
    w.cancelRoll(*die);
    w.holdDie(*die);
    if (enabled) {
        w.world.addRigidBody(die->body.get(), kGroupDie, kDieMask);
    } else {
        w.world.removeRigidBody(die->body.get());
        w.forgetPairsOf(die->body.get());
    }
}

bool PhysicsWorld::isDieEnabled(int id) const {
    const DieBody* die = impl_->findDie(id);
    return die != nullptr && die->enabled;
}

void PhysicsWorld::throwDie(int id, const Vec3& direction, float maxDeviationDeg,
                            float velocityMul, float angularMul, std::mt19937_64& rng) {
    Impl& w = *impl_;
    DieBody* die = w.findDie(id);
    if (die == nullptr || !die->enabled) return;
    // Always the same five draws in the same order, whatever the arguments, so one throw never
    // shifts the random stream of the next.
    const double u[5] = {uniform01(rng), uniform01(rng), uniform01(rng), uniform01(rng),
                         uniform01(rng)};
    btVector3 aim = toBt(direction);
    const bool hasAim = aim.length2() > 1e-12f && std::isfinite(aim.length2());
    const float speed = std::isfinite(velocityMul) ? velocityMul * kThrowSpeedPerForce : 0.0f;
    const float spin = std::isfinite(angularMul) ? angularMul * kSpinPerAngularMul : 0.0f;
    const float deviation = std::isfinite(maxDeviationDeg) ? maxDeviationDeg * kPi / 180.0f : 0.0f;
    const btVector3 velocity =
        hasAim ? deviate(aim.normalized(), deviation, u[0], u[1]) * speed : btVector3(0, 0, 0);
    const btVector3 angular = randomAxis(u[2], u[3]) * (spin * (0.5f + 0.5f * static_cast<float>(u[4])));

    btRigidBody& body = *die->body;
    body.setLinearFactor(btVector3(1, 1, 1));
    body.setAngularFactor(btVector3(1, 1, 1));
    body.setLinearVelocity(velocity);
    body.setAngularVelocity(angular);
    body.forceActivationState(DISABLE_DEACTIVATION);
    die->held = false;
    if (die->rolling && die->pendingValue == 0) die->pendingValue = die->forcedValue;
    die->rolling = true;
    die->stillSeconds = 0.0f;
    die->nudges = 0;
    die->clearMoves = 0;
    die->forcedValue = die->pendingValue;
    die->pendingValue = 0;
    if (w.onRoll) w.onRoll({id, RollEvent::Begin, 0});
}

bool PhysicsWorld::isHeld(int id) const {
    const DieBody* die = impl_->findDie(id);
    return die != nullptr && die->held;
}

bool PhysicsWorld::isRolling(int id) const {
    const DieBody* die = impl_->findDie(id);
    return die != nullptr && die->rolling;
}

FaceReading PhysicsWorld::topFace(int id) const {
    const DieBody* die = impl_->findDie(id);
    if (die == nullptr) return {};
    return readTopFace(fromBt(impl_->modelRotation(*die)));
}

std::string PhysicsWorld::topFaceText(int id) const {
    if (impl_->findDie(id) == nullptr) return {};
    return std::to_string(topFace(id).value);
}

int PhysicsWorld::lastResult(int id) const {
    const DieBody* die = impl_->findDie(id);
    return die == nullptr ? 0 : die->lastResult;
}

void PhysicsWorld::clearLastResult(int id) {
    if (DieBody* die = impl_->findDie(id)) die->lastResult = 0;
}

void PhysicsWorld::forceNextValue(int id, int value) {
    DieBody* die = impl_->findDie(id);
    if (die == nullptr || value < 0 || value > 6) return;
    die->pendingValue = value;
}

void PhysicsWorld::setRestCheck(RestCheck check) { impl_->restCheck = std::move(check); }

int PhysicsWorld::nudgeCount(int id) const {
    const DieBody* die = impl_->findDie(id);
    return die == nullptr ? 0 : die->nudges;
}

}  // namespace platform
