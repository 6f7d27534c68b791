#pragma once

// The physics-dice world: one Bullet rigid-body world holding a walled tray, the dice thrown in
// it and pick-only shapes that rays can hit. The frame loop steps it; dice components throw and
// read dice through it; input picking casts rays into it.
//
// Scale: a die is one unit on an edge by default and one unit stands for a quarter of a metre, so
// gravity is 4 x 9.81 units/s^2 down (-y). Time: step(dt) runs fixed sub-steps of 1/120 s (the
// rate can be raised, never lowered: coarser steps make dice land unevenly); the remainder of dt
// waits in an accumulator for the next call. All reports are delivered from inside step(), after
// the sub-step that produced them, except roll-begin, which throwDie() delivers at once.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "runtime/physics/physics_types.h"

namespace platform {

struct PhysicsWorldConfig {
    TrayDesc tray;
    float stepHz = 120.0f;            // fixed sub-step rate; values under 120 are raised to 120
    float gravityY = -9.81f * 4.0f;   // units/s^2
    int maxSubStepsPerCall = 240;     // a stalled frame is not caught up beyond two seconds
};

// How a throw's two multipliers become motion (documented here so callers can pick values):
// launch speed in units/s = velocityMul * kThrowSpeedPerForce, so the game's forces 6..16 launch
// at 4.5..12 units/s; spin in rad/s = angularMul * kSpinPerAngularMul times a factor drawn in
// [0.5, 1), about a uniformly random axis, so the game's 300 spins at 7.5..15 rad/s.
inline constexpr float kThrowSpeedPerForce = 0.75f;
inline constexpr float kSpinPerAngularMul = 0.05f;

// A die is at rest (and is then pinned where it lies) after its speed stays under kRestSpeed units/s and its spin under
// kRestSpin rad/s for kRestSeconds of simulated time.
inline constexpr float kRestSpeed = 0.15f;
inline constexpr float kRestSpin = 0.4f;
inline constexpr float kRestSeconds = 0.2f;
inline constexpr int kMaxClearMoves = 6;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsWorldConfig& config = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- time ---------------------------------------------------------------------------------
    // Advances by dt seconds in fixed sub-steps; returns the number of sub-steps taken.
    int step(float dt);
    float subStepSeconds() const;
    std::uint64_t subStepsTaken() const;

    // --- reports ------------------------------------------------------------------------------
    // A callback may call back into the world (throw, set a pose); it must not destroy it.
    void setContactCallback(std::function<void(const ContactReport&)> callback);
    void setRollCallback(std::function<void(const RollReport&)> callback);

    // --- dice ---------------------------------------------------------------------------------
    // Creates an enabled die held still at `pose` (see setDiePose). Returns false, doing nothing,
    // when the id is taken or the size is not positive.
    bool createDie(int id, const PhysPose& pose, float halfEdge = 0.5f);
    void removeDie(int id);
    bool hasDie(int id) const;

    // Puts the die at the pose (of its labelled model frame) and holds it there, still and immune
    // to gravity, until it is thrown; a roll in progress stops without a roll-end report.
    void setDiePose(int id, const PhysPose& pose);
    // Pose of the die's labelled model frame: what a renderer draws and the face reader reads.
    PhysPose diePose(int id) const;

    // A disabled die leaves the simulation and ray casts; enabling it again holds it where it
    // was. Disabling stops a roll without a roll-end report.
    void setDieEnabled(int id, bool enabled);
    bool isDieEnabled(int id) const;

    // Releases a held (or resting, or rolling) die: launch velocity is `direction` turned by a
    // random angle of at most maxDeviationDeg, scaled as described above; spin as described
    // above. Delivers roll-begin. Everything random is drawn from `rng`, in a fixed order. A
    // throw with both multipliers 0 simply drops the die. Ignored for a missing or disabled die.
    void throwDie(int id, const Vec3& direction, float maxDeviationDeg, float velocityMul,
                  float angularMul, std::mt19937_64& rng);

    // True from a throw until that throw's roll-end report.
    bool isRolling(int id) const;
    // True while the die is pinned: put somewhere and not thrown since, or at rest after its roll. A world
    // whose dice are all pinned takes no simulation steps.
    bool isHeld(int id) const;

    // The face closest to up right now, and its value as decimal text ("" for a missing die).
    FaceReading topFace(int id) const;
    std::string topFaceText(int id) const;

    // Value of the last finished roll, 0 before the first or after clearLastResult.
    int lastResult(int id) const;
    void clearLastResult(int id);

    // Makes the next throw of the die (not one already rolling) come to rest showing `value`:
    // the throw is simulated as usual and, once the die lies flat, its faces are relabelled by a
    // quarter or half turn of the model frame so that `value` is on top. 0 cancels; values
    // outside 1..6 are ignored.
    void forceNextValue(int id, int value);

    // Nudges given to the die's current or last roll because it came to rest cocked: tilted, off the floor
    // (lying on or leaning against something), or in the way (see setRestCheck).
    int nudgeCount(int id) const;

    // Where a die must not come to rest: asked with the centre and half edge of a die lying flat and still on
    // the floor, it answers the spot the die covers and must leave (something to be kept in sight), or nothing.
    // Such a die is moved on, away from that spot, at most kMaxClearMoves times a roll; then it rests there.
    using RestCheck = std::function<std::optional<Vec3>(const Vec3& centre, float halfEdge)>;
    void setRestCheck(RestCheck check);

    // --- pick-only shapes ---------------------------------------------------------------------
    // Shapes that rays hit but nothing collides with. Return false when the id is taken or the
    // size is not positive.
    bool addPickBox(int id, const Vec3& halfExtents, const PhysPose& pose);
    bool addPickSphere(int id, float radius, const PhysPose& pose);
    void setPickPose(int id, const PhysPose& pose);
    void setPickEnabled(int id, bool enabled);
    void removePick(int id);

    // --- rays ---------------------------------------------------------------------------------
    // Every enabled die and pick-only shape the segment from `from` to `to` meets, nearest first
    // (ties by id); the tray is never reported.
    std::vector<RayHit> rayCastAll(const Vec3& from, const Vec3& to) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
