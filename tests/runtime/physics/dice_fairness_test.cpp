// Statistical and replay checks of thrown dice: many game-like throws must spread evenly over the
// six faces, each end once and soon, and a seed must replay the same throws exactly.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "runtime/physics/die_faces.h"
#include "runtime/physics/throw_helpers.h"

namespace platform {
namespace {

constexpr int kDieId = 7;

TEST(DiceFairness, SixThousandThrowsAreUniformEachEndOnceAndRestWithinFiveSeconds) {
    PhysicsWorldConfig config;
    PhysicsWorld world(config);
    ASSERT_TRUE(world.createDie(kDieId, {}));
    std::mt19937_64 rng(20240601);
    // Indexed by the face value itself, so slot 0 stays unused.
    std::array<int, 7> counts{};
    int worstSteps = 0;
    constexpr int kThrows = 6000;
    for (int i = 0; i < kThrows; ++i) {
        const testing::ThrowStart start = testing::gameLikeThrow(config.tray, rng);
        // The same generator supplies the start and is passed on to the throw, so an added or
        // removed draw changes all later throws. The die is not recreated, and each throw follows
        // on from the world the last one left.
        const testing::ThrowOutcome out = testing::throwAndSettle(world, kDieId, start, rng);
        ASSERT_TRUE(out.rested) << "throw " << i << " still rolling after 5 s";
        ASSERT_EQ(out.endValues.size(), 1u) << "throw " << i;
        ASSERT_GE(out.endValues[0], 1);
        ASSERT_LE(out.endValues[0], 6);
        ASSERT_EQ(world.topFace(kDieId).value, out.endValues[0]) << "face reader disagrees";
        ASSERT_GE(world.topFace(kDieId).cosToUp, kFlatCos) << "throw " << i << " ended cocked";
        ++counts[out.endValues[0]];
        worstSteps = std::max(worstSteps, out.steps);
    }
    const double expected = kThrows / 6.0;
    double chi = 0.0;
    // Adds up each face's squared deviation relative to the expected 1000: a face seen 1050 times
    // contributes 2500 / 1000 = 2.5. The fixed seed keeps the outcome from varying between runs.
    for (int v = 1; v <= 6; ++v) chi += (counts[v] - expected) * (counts[v] - expected) / expected;
    EXPECT_LT(chi, 15.086) << "counts 1..6: " << counts[1] << " " << counts[2] << " " << counts[3]
                           << " " << counts[4] << " " << counts[5] << " " << counts[6];
    EXPECT_LE(worstSteps * world.subStepSeconds(), 5.0f);
}

struct Replay {
    std::vector<int> values;
    std::vector<int> steps;
    std::vector<PhysPose> poses;
};

// Builds its own world and generator, so nothing carries over from one replay to the next.
Replay replayThrows(std::uint64_t seed, int throws) {
    PhysicsWorldConfig config;
    PhysicsWorld world(config);
    world.createDie(kDieId, {});
    std::mt19937_64 rng(seed);
    Replay r;
    for (int i = 0; i < throws; ++i) {
        const testing::ThrowOutcome out =
            testing::throwAndSettle(world, kDieId, testing::gameLikeThrow(config.tray, rng), rng);
        // 0 marks a throw that reported no end value; it cannot be confused with a face.
        r.values.push_back(out.endValues.empty() ? 0 : out.endValues[0]);
        r.steps.push_back(out.steps);
        r.poses.push_back(world.diePose(kDieId));
    }
    return r;
}

TEST(DiceFairness, SameSeedReplaysBitForBitAndAnotherSeedDiffers) {
    const Replay a = replayThrows(99, 60);
    const Replay b = replayThrows(99, 60);
    const Replay c = replayThrows(100, 60);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.steps, b.steps);
    // Must hold before the loop, which indexes both lists by the length of the first. The loop
    // compares raw bytes, which is stricter than comparing floats: 0 and -0 would differ.
    ASSERT_EQ(a.poses.size(), b.poses.size());
    for (std::size_t i = 0; i < a.poses.size(); ++i)
        EXPECT_EQ(std::memcmp(&a.poses[i], &b.poses[i], sizeof(PhysPose)), 0) << "throw " << i;
    EXPECT_NE(a.steps, c.steps);
}

}  // namespace
}  // namespace platform
