#pragma once

// Plain value types that cross the boundary of the physics world: vectors, rotations, tray
// geometry and the reports the world hands back. They carry no Bullet type, so callers (scene
// components, tests) never see the physics library.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/math.h"

namespace platform {

// Position and rotation of a body in world space (y up).
struct PhysPose {
    Vec3 position;
    Quat rotation;
};

// The tray the dice roll in: a thick box floor whose top face lies at floorY, and four walls
// standing on it around the rectangle centreX +- halfX by centreZ +- halfZ.
struct TrayDesc {
    float centreX = 0.0f;
    float centreZ = 0.0f;
    float halfX = 6.0f;
    float halfZ = 6.0f;
    float floorY = 0.0f;
    float wallHeight = 8.0f;  // high enough that the strongest throw does not clear a wall
};

// Ids are chosen by the caller and shared by dice and pick-only objects. The tray's floor and
// walls carry kTrayId in contact reports; they are never reported by ray casts.
inline constexpr int kTrayId = -1;

enum class PhysObjectKind : std::uint8_t { Tray = 0, Die = 1, Pick = 2 };

struct RayHit {
    int id = 0;
    PhysObjectKind kind = PhysObjectKind::Die;
    Vec3 point;
    float distance = 0.0f;  // from the ray's origin, in world units
};

// A pair that began touching during the last step. A die touching a die yields two reports, one
// from each side, so every die hears about its own contacts.
struct ContactReport {
    int dieId = 0;
    int otherId = 0;  // another die's id, or kTrayId
    PhysObjectKind otherKind = PhysObjectKind::Tray;
    float impulse = 0.0f;  // total normal impulse of the contact in its first step
};

enum class RollEvent : std::uint8_t { Begin = 0, End = 1 };

// Begin comes from every throw; End once, when the die of that throw lies flat and still, with
// the face value on top (1..6).
struct RollReport {
    int dieId = 0;
    RollEvent event = RollEvent::Begin;
    int value = 0;  // 0 for Begin
};

// What the face reader sees: the face whose normal points most nearly up.
struct FaceReading {
    int value = 0;          // 1..6; opposite faces sum to 7
    float cosToUp = 0.0f;   // cosine of the angle between that face's normal and world up
    Vec3 normal;        // that face's outward normal in world space
};

// The one random source of a throw: uniform in [0, 1) built from the 53 high bits, so a seed gives
// the same numbers on every standard library.
inline double uniform01(std::mt19937_64& rng) {
    return static_cast<double>(rng() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace platform
