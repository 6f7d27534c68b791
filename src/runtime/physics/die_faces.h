#pragma once

// The six labelled faces of a standard die and the rotation maths that reads them: which face is
// on top, and how to relabel a die's body so that a chosen value is on top. Used by PhysicsWorld;
// free of Bullet so it can be checked on its own.

#include "runtime/physics/physics_types.h"

namespace platform {

// Outward normal of the face carrying `value` (1..6) in the die's model frame:
// 1 +y, 6 -y, 2 +x, 5 -x, 3 +z, 4 -z. Any other value gives the zero vector.
Vec3 dieFaceNormal(int value);

// The face of a die whose model frame has world rotation `modelRotation` that points most nearly
// up. Ties (exact edges) go to the lower value, so the reading is deterministic.
FaceReading readTopFace(const Quat& modelRotation);

// Cosine of the tilt a resting die may keep and still count as lying flat (about 4 degrees).
inline constexpr float kFlatCos = 0.99756405f;

// A die's model frame is its body frame turned by a label rotation (model = body * label), one of
// the cube's 24 symmetries. Returns the label, turned by the smallest quarter or half turn, under
// which `value` is the face on top of a body with world rotation `bodyRotation`. Leaves `label`
// unchanged when `value` is already on top or is not 1..6.
Quat relabelForValue(const Quat& bodyRotation, const Quat& label, int value);

}  // namespace platform
