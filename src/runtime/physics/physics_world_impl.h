#pragma once

// Inside of PhysicsWorld, shared by its source files: the Bullet objects, the dice and pick-only
// shapes with their bookkeeping. Nothing outside runtime/physics includes this.

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace platform {

// Collision filter groups. Rays belong to their own group so that pick-only shapes can meet rays
// and nothing else; Bullet's predefined filter bits (1..32) are left alone.
inline constexpr int kGroupTray = 1 << 6;
inline constexpr int kGroupDie = 1 << 7;
inline constexpr int kGroupPick = 1 << 8;
inline constexpr int kGroupRay = 1 << 9;
inline constexpr int kDieMask = kGroupTray | kGroupDie | kGroupRay;

struct DieBody {
    int id = 0;
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
    btQuaternion label = btQuaternion::getIdentity();  // model frame = body frame * label
    bool enabled = true;
    bool held = true;      // pinned where it was put, waiting for a throw
    bool rolling = false;
    float stillSeconds = 0.0f;
    int pendingValue = 0;  // forced value for the next throw
    int forcedValue = 0;   // forced value of the roll in progress
    int nudges = 0;
    int clearMoves = 0;    // moves of the current roll off a spot the rest check keeps clear
    int lastResult = 0;
};

struct PickShape {
    int id = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bool enabled = true;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorldConfig& config);
    ~Impl();

    PhysicsWorldConfig config;
    float subStep = 1.0f / 120.0f;
    float accumulator = 0.0f;
    std::uint64_t subSteps = 0;

    btDefaultCollisionConfiguration collisionConfig;
    btCollisionDispatcher dispatcher{&collisionConfig};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &collisionConfig};

    std::vector<std::unique_ptr<btCollisionShape>> trayShapes;
    std::vector<std::unique_ptr<btRigidBody>> trayBodies;
    std::vector<std::unique_ptr<DieBody>> dice;  // creation order: the order of every scan
    std::vector<std::unique_ptr<PickShape>> picks;

    using Pair = std::pair<std::uintptr_t, std::uintptr_t>;
    std::set<Pair> touching;
    std::vector<ContactReport> pendingContacts;
    std::vector<RollReport> pendingRolls;

    std::function<void(const ContactReport&)> onContact;
    std::function<void(const RollReport&)> onRoll;
    RestCheck restCheck;

    void buildTray();
    bool idTaken(int id) const;
    DieBody* findDie(int id) const;
    PickShape* findPick(int id) const;
    void forgetPairsOf(const btCollisionObject* object);
    bool addPick(int id, std::unique_ptr<btCollisionShape> shape, const PhysPose& pose);

    void runSubStep();
    void collectContacts();
    void updateRollingDice();
    void updateRollingDie(DieBody& die);
    void keepInsideTray(DieBody& die);
    void nudge(DieBody& die, const FaceReading& reading, bool offFloor);
    void moveClear(DieBody& die, const btVector3& spot);
    void finishRoll(DieBody& die);
    void holdDie(DieBody& die);
    void cancelRoll(DieBody& die);
    void deliverReports();

    btQuaternion modelRotation(const DieBody& die) const;
};

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline bool finitePose(const PhysPose& p) {
    return std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z);
}

// A rotation that is not a usable quaternion (zero or not finite) is read as no rotation.
inline btQuaternion safeRotation(const Quat& q) {
    const btQuaternion b = toBt(q);
    const btScalar len2 = b.length2();
    if (!(len2 > btScalar(1e-12)) || !std::isfinite(len2)) return btQuaternion::getIdentity();
    return b / btSqrt(len2);
}
inline btTransform toBt(const PhysPose& pose) {
    return btTransform(safeRotation(pose.rotation), toBt(pose.position));
}

}  // namespace platform
