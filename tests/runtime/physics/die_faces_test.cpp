#include "runtime/physics/die_faces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

// The 24 rotations of a cube: each of six faces turned to +y, then four headings about +y.
std::vector<Quat> cubeRotations() {
    const Quat toUp[6] = {Quat{}, Quat::angleAxis(180, {1, 0, 0}), Quat::angleAxis(90, {0, 0, 1}),
                          Quat::angleAxis(-90, {0, 0, 1}), Quat::angleAxis(90, {1, 0, 0}),
                          Quat::angleAxis(-90, {1, 0, 0})};
    std::vector<Quat> all;
    for (const Quat& q : toUp)
        for (int k = 0; k < 4; ++k) all.push_back(Quat::angleAxis(90.0f * k, {0, 1, 0}) * q);
    return all;
}

TEST(DieFaces, OppositeFacesSumToSevenAndNormalsAreUnitAxes) {
    for (int v = 1; v <= 6; ++v) {
        const Vec3 n = dieFaceNormal(v);
        const Vec3 opposite = dieFaceNormal(7 - v);
        EXPECT_FLOAT_EQ(n.magnitude(), 1.0f) << v;
        EXPECT_EQ(n + opposite, Vec3{}) << v;
    }
    EXPECT_EQ(dieFaceNormal(0), Vec3{});
    EXPECT_EQ(dieFaceNormal(7), Vec3{});
}

TEST(DieFaces, TopFaceFollowsTheRotation) {
    struct Case {
        Quat rotation;
        int top;
    };
    const Case cases[] = {
        {Quat{}, 1},
        {Quat::angleAxis(180, {1, 0, 0}), 6},
        {Quat::angleAxis(90, {0, 0, 1}), 2},   // +x turned up
        {Quat::angleAxis(-90, {0, 0, 1}), 5},  // -x turned up
        {Quat::angleAxis(-90, {1, 0, 0}), 3},  // +z turned up
        {Quat::angleAxis(90, {1, 0, 0}), 4},   // -z turned up
        {Quat::angleAxis(137, {0, 1, 0}), 1},  // a heading never changes the top
        {Quat::angleAxis(30, {1, 0, 0}), 1},   // tilted, still nearest
        {Quat::angleAxis(60, {1, 0, 0}), 4},
    };
    for (const Case& c : cases) {
        const FaceReading r = readTopFace(c.rotation);
        EXPECT_EQ(r.value, c.top);
        EXPECT_NEAR(r.cosToUp, r.normal.y, 1e-6f);
    }
    EXPECT_GT(readTopFace(Quat{}).cosToUp, kFlatCos);
    EXPECT_LT(readTopFace(Quat::angleAxis(5, {1, 0, 0})).cosToUp, kFlatCos);
    EXPECT_GT(readTopFace(Quat::angleAxis(3, {1, 0, 0})).cosToUp, kFlatCos);
}

// Relabelling must work from every resting orientation of the body and every previous label,
// give the wanted value on top, and keep the label a cube symmetry (so pips stay on faces).
TEST(DieFaces, RelabelPutsEveryValueOnTopFromEveryOrientation) {
    const std::vector<Quat> rotations = cubeRotations();
    const Quat wobble = Quat::angleAxis(2.0f, Vec3{1, 0, 1});  // resting a hair off flat
    for (const Quat& body : rotations) {
        for (const Quat& label : {rotations[0], rotations[7], rotations[17]}) {
            for (int v = 1; v <= 6; ++v) {
                const Quat tilted = wobble * body;
                const Quat relabelled = relabelForValue(tilted, label, v);
                const FaceReading r = readTopFace(tilted * relabelled);
                ASSERT_EQ(r.value, v);
                EXPECT_GT(r.cosToUp, kFlatCos);
                for (int f = 1; f <= 6; ++f) {
                    const Vec3 n = relabelled.rotate(dieFaceNormal(f));
                    const float largest =
                        std::fmax(std::fabs(n.x), std::fmax(std::fabs(n.y), std::fabs(n.z)));
                    EXPECT_NEAR(largest, 1.0f, 1e-5f);
                }
            }
        }
    }
}

TEST(DieFaces, RelabelKeepsLabelWhenValueAlreadyUpOrInvalid) {
    const Quat body = Quat::angleAxis(90, {0, 0, 1});  // 2 up
    const Quat label = Quat{};
    for (int v : {2, 0, 7, -1}) {
        const Quat out = relabelForValue(body, label, v);
        EXPECT_EQ(out.x, label.x);
        EXPECT_EQ(out.y, label.y);
        EXPECT_EQ(out.z, label.z);
        EXPECT_EQ(out.w, label.w);
    }
}

}  // namespace
}  // namespace platform
