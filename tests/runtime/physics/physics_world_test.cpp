// Behaviour of single dice and of the world's services: forced values, cocked dice, holding and
// disabling, reports, pick-only shapes and ray casts.

#include "runtime/physics/physics_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/physics/die_faces.h"
#include "runtime/physics/throw_helpers.h"

namespace platform {
namespace {

constexpr int kDie = 3;

PhysPose at(float x, float y, float z, Quat q = {}) { return {{x, y, z}, q}; }

float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

void stepSeconds(PhysicsWorld& world, float seconds) {
    const int n = static_cast<int>(seconds / world.subStepSeconds() + 0.5f);
    for (int i = 0; i < n; ++i) world.step(world.subStepSeconds());
}

// A forced throw is the very same physical throw as the unforced one (same path, same resting
// place); only the labels of the faces turn, so the wanted value is on top and reported once.
TEST(PhysicsDice, ForcedValueIsHonouredOnTheSameRealThrow) {
    for (int value = 1; value <= 6; ++value) {
        SCOPED_TRACE(value);
        PhysicsWorldConfig config;
        PhysicsWorld natural(config), forced(config);
        natural.createDie(kDie, {});
        forced.createDie(kDie, {});
        std::mt19937_64 rngA(555), rngB(555);
        const testing::ThrowStart start = testing::gameLikeThrow(config.tray, rngA);
        testing::gameLikeThrow(config.tray, rngB);

        const testing::ThrowOutcome a = testing::throwAndSettle(natural, kDie, start, rngA);
        forced.forceNextValue(kDie, value);
        const testing::ThrowOutcome b = testing::throwAndSettle(forced, kDie, start, rngB);

        ASSERT_EQ(b.endValues, std::vector<int>{value});
        EXPECT_EQ(forced.topFace(kDie).value, value);
        EXPECT_EQ(forced.topFaceText(kDie), std::to_string(value));
        EXPECT_GE(forced.topFace(kDie).cosToUp, kFlatCos);
        EXPECT_EQ(forced.lastResult(kDie), value);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(natural.diePose(kDie).position, forced.diePose(kDie).position);
        EXPECT_GT(distance(start.pose.position, forced.diePose(kDie).position), 1.0f);
    }
}

TEST(PhysicsDice, ForcedValueAppliesToOneThrowOnly) {
    PhysicsWorldConfig config;
    PhysicsWorld world(config);
    world.createDie(kDie, {});
    std::mt19937_64 rng(8);
    world.forceNextValue(kDie, 4);
    EXPECT_EQ(testing::throwAndSettle(world, kDie, testing::gameLikeThrow(config.tray, rng), rng)
                  .endValues,
              std::vector<int>{4});
    std::vector<int> later;
    for (int i = 0; i < 12; ++i)
        later.push_back(testing::throwAndSettle(world, kDie, testing::gameLikeThrow(config.tray, rng),
                                                rng).endValues.at(0));
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [](int v) { return v != 4; }));
}

// Wedged on an edge in the groove between two dice that are held still: a rest that would stay
// cocked for ever and must not end the roll.
// Wedged between two pinned dice, a die is nudged until it lies flat on the floor: lying flat on top of them is
// cocked too.
TEST(PhysicsDice, CockedDieIsNudgedUntilItLiesFlat) {
    PhysicsWorldConfig config;
    PhysicsWorld world(config);
    const float floorY = config.tray.floorY;
    world.createDie(10, at(-0.6f, floorY + 0.5f, 0.0f));
    world.createDie(11, at(0.6f, floorY + 0.5f, 0.0f));
    world.createDie(kDie, at(0.0f, floorY + 1.62f, 0.0f, Quat::angleAxis(45.0f, {0, 0, 1})));
    ASSERT_LT(world.topFace(kDie).cosToUp, kFlatCos);
    std::vector<RollReport> ends;
    world.setRollCallback([&](const RollReport& r) {
        if (r.event == RollEvent::End) ends.push_back(r);
    });
    std::mt19937_64 rng(1);
    world.throwDie(kDie, {0, -1, 0}, 0.0f, 0.0f, 0.0f, rng);  // just let go
    stepSeconds(world, 5.0f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GE(world.nudgeCount(kDie), 1);
    EXPECT_GE(world.topFace(kDie).cosToUp, kFlatCos);
    EXPECT_NEAR(world.diePose(kDie).position.y, floorY + 0.5f, 0.05f) << "on the floor, not on the other dice";
    EXPECT_EQ(ends[0].value, world.topFace(kDie).value);
    EXPECT_FALSE(world.isRolling(kDie));
}

// A die that comes to rest over a spot the rest check keeps clear hops off it and rests clear of it; a check that
// never lets go is given up after a few moves, and the roll still ends.
TEST(PhysicsDice, ADieMovesOffASpotItMustNotHide) {
    struct Case {
        float reach;  // how near the spot a die hides it; beyond the tray: never clear
        bool clears;
    };
    for (const Case c : {Case{1.0f, true}, Case{100.0f, false}}) {
        PhysicsWorldConfig config;
        PhysicsWorld world(config);
        const Vec3 spot{1.0f, config.tray.floorY, 0.5f};
        int asked = 0;
        world.setRestCheck([&](const Vec3& centre, float) -> std::optional<Vec3> {
            ++asked;
            const float dx = centre.x - spot.x, dz = centre.z - spot.z;
            return dx * dx + dz * dz < c.reach * c.reach ? std::optional<Vec3>(spot) : std::nullopt;
        });
        world.createDie(kDie, at(spot.x, config.tray.floorY + 1.0f, spot.z));
        int ends = 0;
        world.setRollCallback([&](const RollReport& r) { ends += r.event == RollEvent::End; });
        std::mt19937_64 rng(3);
        world.throwDie(kDie, {0, -1, 0}, 0.0f, 0.0f, 0.0f, rng);  // dropped onto the spot
        stepSeconds(world, 10.0f);
        ASSERT_EQ(ends, 1) << c.reach;
        const Vec3 p = world.diePose(kDie).position;
        const float d = std::hypot(p.x - spot.x, p.z - spot.z);
        if (c.clears) {
            EXPECT_GE(d, c.reach) << "the die rests clear of the spot";
        } else {
            EXPECT_EQ(world.nudgeCount(kDie), kMaxClearMoves);
            EXPECT_EQ(asked, kMaxClearMoves);
        }
        EXPECT_GE(world.topFace(kDie).cosToUp, kFlatCos);
    }
}

TEST(PhysicsDice, HeldAndDisabledDiceStayPutAndIgnoreThrows) {
    PhysicsWorld world;
    world.createDie(kDie, at(0, 3, 0));
    std::vector<RollReport> rolls;
    world.setRollCallback([&](const RollReport& r) { rolls.push_back(r); });
    stepSeconds(world, 1.0f);
    EXPECT_EQ(world.diePose(kDie).position, (Vec3{0, 3, 0}));
    EXPECT_FALSE(world.isRolling(kDie));

    world.setDieEnabled(kDie, false);
    std::mt19937_64 rng(2);
    world.throwDie(kDie, {1, 0, 0}, 20, 10, 300, rng);
    EXPECT_FALSE(world.isRolling(kDie));
    EXPECT_TRUE(rolls.empty());

    world.setDieEnabled(kDie, true);
    world.throwDie(kDie, {1, 0, 0}, 20, 10, 300, rng);
    ASSERT_EQ(rolls.size(), 1u);  // roll-begin is reported at the throw itself
    EXPECT_EQ(rolls[0].event, RollEvent::Begin);
    EXPECT_TRUE(world.isRolling(kDie));

    // Putting the die back stops the roll without an end report.
    world.setDiePose(kDie, at(0, 3, 0));
    stepSeconds(world, 3.0f);
    EXPECT_FALSE(world.isRolling(kDie));
    EXPECT_EQ(rolls.size(), 1u);
}

TEST(PhysicsDice, BadInputIsRefusedWithoutHarm) {
    PhysicsWorld world;
    EXPECT_TRUE(world.createDie(1, {}));
    EXPECT_FALSE(world.createDie(1, at(0, 2, 0)));          // id taken
    EXPECT_FALSE(world.createDie(kTrayId, {}));             // reserved for the tray
    EXPECT_FALSE(world.createDie(2, {}, 0.0f));             // no size
    EXPECT_FALSE(world.addPickSphere(1, 1.0f, {}));         // id taken by a die
    EXPECT_FALSE(world.addPickBox(4, {1, 0, 1}, {}));       // flat box
    const float nan = std::numeric_limits<float>::quiet_NaN();
    world.setDiePose(1, at(nan, 1, 1));
    EXPECT_EQ(world.diePose(1).position, Vec3{});
    world.setDiePose(1, {{0, 2, 0}, {0, 0, 0, 0}});         // unusable rotation reads as none
    EXPECT_EQ(world.topFace(1).value, 1);
    std::mt19937_64 rng(3);
    world.throwDie(1, {nan, 0, 0}, nan, nan, nan, rng);
    stepSeconds(world, 3.0f);
    EXPECT_FALSE(world.isRolling(1));
    EXPECT_EQ(world.topFaceText(99), "");
    EXPECT_EQ(world.step(-1.0f), 0);
}

TEST(PhysicsDice, ContactBeginsAreReportedOncePerTouch) {
    PhysicsWorld world;
    world.createDie(kDie, at(0, 2, 0));
    std::vector<ContactReport> contacts;
    world.setContactCallback([&](const ContactReport& c) { contacts.push_back(c); });
    std::mt19937_64 rng(4);
    world.throwDie(kDie, {0, -1, 0}, 0, 0, 0, rng);
    stepSeconds(world, 3.0f);
    ASSERT_FALSE(contacts.empty());
    EXPECT_EQ(contacts[0].dieId, kDie);
    EXPECT_EQ(contacts[0].otherId, kTrayId);
    EXPECT_EQ(contacts[0].otherKind, PhysObjectKind::Tray);
    EXPECT_GT(contacts[0].impulse, 0.0f);
    const std::size_t settled = contacts.size();
    stepSeconds(world, 2.0f);  // lying still on the floor begins nothing new
    EXPECT_EQ(contacts.size(), settled);
}

TEST(PhysicsRays, AllHitsNearestFirstWithPickShapesAndWithoutTray) {
    PhysicsWorld world;
    world.createDie(1, at(0, 3, 0));
    world.createDie(2, at(0, 3, 3));
    ASSERT_TRUE(world.addPickSphere(50, 0.3f, at(0, 3, 1.5f)));
    ASSERT_TRUE(world.addPickBox(51, {0.5f, 0.5f, 0.5f}, at(0, 3, -2)));
    const std::vector<RayHit> hits = world.rayCastAll({0, 3, -10}, {0, 3, 10});
    ASSERT_EQ(hits.size(), 4u);
    const int order[] = {51, 1, 50, 2};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].id, order[i]);
        if (i > 0) {
            EXPECT_LT(hits[i - 1].distance, hits[i].distance);
        }
    }
    EXPECT_EQ(hits[1].kind, PhysObjectKind::Die);
    EXPECT_EQ(hits[2].kind, PhysObjectKind::Pick);
    EXPECT_NEAR(hits[1].point.z, -0.5f, 0.01f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 0.01f);
    EXPECT_NEAR(hits[2].point.z, 1.2f, 0.01f);

    world.setDieEnabled(2, false);
    world.setPickEnabled(51, false);
    const std::vector<RayHit> fewer = world.rayCastAll({0, 3, -10}, {0, 3, 10});
    ASSERT_EQ(fewer.size(), 2u);
    EXPECT_EQ(fewer[0].id, 1);
    EXPECT_EQ(fewer[1].id, 50);

    // Straight down through the floor away from everything: the tray is never reported.
    EXPECT_TRUE(world.rayCastAll({4, 10, 4}, {4, -10, 4}).empty());
    world.setPickPose(50, at(4, 1, 4));
    const std::vector<RayHit> moved = world.rayCastAll({4, 10, 4}, {4, -10, 4});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].id, 50);
    EXPECT_NEAR(moved[0].point.y, 1.3f, 0.01f);
}

TEST(PhysicsRays, DiceFallThroughPickShapesThatRaysStillHit) {
    PhysicsWorld world;
    ASSERT_TRUE(world.addPickBox(60, {1.0f, 0.5f, 1.0f}, at(2, 0.5f, 2)));
    world.createDie(kDie, at(2, 3, 2));
    std::vector<ContactReport> contacts;
    world.setContactCallback([&](const ContactReport& c) { contacts.push_back(c); });
    std::mt19937_64 rng(5);
    world.throwDie(kDie, {0, -1, 0}, 0, 0, 0, rng);
    stepSeconds(world, 3.0f);
    EXPECT_NEAR(world.diePose(kDie).position.y, 0.5f, 0.02f);
    for (const ContactReport& c : contacts) EXPECT_EQ(c.otherId, kTrayId);
    const std::vector<RayHit> hits = world.rayCastAll({2, 10, 2}, {2, -10, 2});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].id, kDie);
    EXPECT_EQ(hits[1].id, 60);
}

TEST(PhysicsWorldTime, FixedSubStepsAtLeast120HzWithCarriedRemainder) {
    PhysicsWorldConfig slow;
    slow.stepHz = 60.0f;
    PhysicsWorld world(slow);
    EXPECT_FLOAT_EQ(world.subStepSeconds(), 1.0f / 120.0f);
    EXPECT_EQ(world.step(1.0f / 60.0f), 2);
    EXPECT_EQ(world.step(1.0f / 240.0f), 0);
    EXPECT_EQ(world.step(1.0f / 240.0f), 1);
    EXPECT_EQ(world.subStepsTaken(), 3u);
}

}  // namespace
}  // namespace platform
