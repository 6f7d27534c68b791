#pragma once

// Game-like throws for the dice tests: the die waits at a throwing spot 2.5 units above the floor
// on one side of the tray, with a random heading, and is thrown at the tray centre with a force
// of 6..16, a deviation of 20 degrees and a spin multiplier of 300.

#include <random>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace platform::testing {

struct ThrowStart {
    PhysPose pose;
    Vec3 direction;
    float force = 0.0f;
};

inline ThrowStart gameLikeThrow(const TrayDesc& tray, std::mt19937_64& rng) {
    const int side = static_cast<int>(uniform01(rng) * 4.0);
    const float heading = static_cast<float>(uniform01(rng) * 360.0);
    const float force = 6.0f + 10.0f * static_cast<float>(uniform01(rng));
    const float inX = tray.halfX - 1.0f;
    const float inZ = tray.halfZ - 1.0f;
    const Vec3 offsets[4] = {{inX, 0, 0}, {-inX, 0, 0}, {0, 0, inZ}, {0, 0, -inZ}};
    const Vec3 centre{tray.centreX, tray.floorY, tray.centreZ};
    ThrowStart start;
    start.pose.position = centre + offsets[side] + Vec3{0, 2.5f, 0};
    start.pose.rotation = Quat::angleAxis(heading, {0, 1, 0});
    start.direction = (centre + Vec3{0, 0.5f, 0} - start.pose.position).normalized();
    start.force = force;
    return start;
}

struct ThrowOutcome {
    std::vector<int> endValues;  // every roll-end value reported for the throw
    int steps = 0;               // sub-steps from release to the first roll-end
    bool rested = false;
};

// Throws die `id` from `start` and steps the world until it reports the end of the roll or
// `limitSeconds` of simulated time pass; then steps a further half second to catch any repeated
// roll-end report. The world's roll callback is taken over for the duration.
inline ThrowOutcome throwAndSettle(PhysicsWorld& world, int id, const ThrowStart& start,
                                   std::mt19937_64& rng, float limitSeconds = 5.0f) {
    ThrowOutcome out;
    world.setRollCallback([&](const RollReport& r) {
        if (r.dieId == id && r.event == RollEvent::End) out.endValues.push_back(r.value);
    });
    world.setDiePose(id, start.pose);
    world.throwDie(id, start.direction, 20.0f, start.force, 300.0f, rng);
    const float h = world.subStepSeconds();
    const int limit = static_cast<int>(limitSeconds / h);
    while (out.endValues.empty() && out.steps < limit) out.steps += world.step(h);
    out.rested = !out.endValues.empty();
    for (int i = 0; i < static_cast<int>(0.5f / h); ++i) world.step(h);
    world.setRollCallback(nullptr);
    return out;
}

}  // namespace platform::testing
