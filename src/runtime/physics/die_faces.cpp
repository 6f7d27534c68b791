/*
 * Maps die values to face directions, finds the face on top and computes the label that puts a
 * chosen value there. readTopFace() takes the full model rotation, whereas relabelForValue() takes
 * body and label apart and returns only a new label, so the body's own rotation stays as it is.
 */
#include "runtime/physics/die_faces.h"

#include <cmath>

namespace platform {

namespace {

float component(const Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The signed coordinate axis nearest to v, as (axis index, sign). Rotations accumulate rounding,
// so face directions are compared after snapping rather than exactly.
struct Axis {
    int index = 1;
    int sign = 1;
    bool operator==(const Axis&) const = default;
    Vec3 vector() const {
        Vec3 v;
        (index == 0 ? v.x : index == 1 ? v.y : v.z) = static_cast<float>(sign);
        return v;
    }
};

Axis snapToAxis(const Vec3& v) {
    Axis best;
    float bestAbs = -1.0f;
    for (int i = 0; i < 3; ++i) {
        const float c = component(v, i);
        // The strict comparison lets the lower axis index win a tie.
        if (std::fabs(c) > bestAbs) {
            bestAbs = std::fabs(c);
            best = {i, c >= 0.0f ? 1 : -1};
        }
    }
    return best;
}

}  // namespace

Vec3 dieFaceNormal(int value) {
    switch (value) {
        case 1: return {0.0f, 1.0f, 0.0f};
        case 6: return {0.0f, -1.0f, 0.0f};
        case 2: return {1.0f, 0.0f, 0.0f};
        case 5: return {-1.0f, 0.0f, 0.0f};
        case 3: return {0.0f, 0.0f, 1.0f};
        case 4: return {0.0f, 0.0f, -1.0f};
        default: return {};
    }
}

FaceReading readTopFace(const Quat& modelRotation) {
    FaceReading best;
    // Lies below any cosine, so face 1 is taken first and the others must beat it.
    best.cosToUp = -2.0f;
    for (int value = 1; value <= 6; ++value) {
        const Vec3 n = modelRotation.rotate(dieFaceNormal(value));
        if (n.y > best.cosToUp) {
            best.value = value;
            best.cosToUp = n.y;
            best.normal = n;
        }
    }
    return best;
}

Quat relabelForValue(const Quat& bodyRotation, const Quat& label, int value) {
    if (value < 1 || value > 6) return label;
    // The inverse brings world up into the body frame, where the label's face directions also
    // live.
    const Axis upInBody = snapToAxis(bodyRotation.inverse().rotate({0.0f, 1.0f, 0.0f}));
    const Axis faceInBody = snapToAxis(label.rotate(dieFaceNormal(value)));
    if (faceInBody == upInBody) return label;

    Quat turn;
    if (faceInBody.index == upInBody.index) {
        // Face points straight down: a half turn about any axis across it brings it up.
        Axis across{(faceInBody.index + 1) % 3, 1};
        turn = Quat::angleAxis(180.0f, across.vector());
    } else {
        // The cross product of face and up is the axis that carries one onto the other: for a face
        // at +x and up at +y it is +z, and a quarter turn about +z takes +x to +y.
        turn = Quat::angleAxis(90.0f, cross(faceInBody.vector(), upInBody.vector()));
    }
    // The turn is expressed in body axes, so it goes on the left, after the label.
    return (turn * label).normalized();
}

}  // namespace platform
