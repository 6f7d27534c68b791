/*
 * Tests how particle effects emit, age and clean up after themselves. Settings are stored as named
 * templates, spawnEffect places a copy called "NAME(Clone)" in the scene, and time moves on either
 * through runtime frames or by calling simulate on one system. Expected counts are worked out from
 * rate, burst and lifetime. Templates, the random seed and the density are static, so the fixture
 * or the test itself has to reset them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/device.h"
#include "platform/particles.h"
#include "platform/scene.h"
#include "runtime/core/runtime.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One cycle yields the burst of 4 plus 20 * 0.5 = 10, so 14 particles. The randomness settings are
// left untouched, which lets the tests compare exact counts.
ParticleSettings steady(bool looping) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = looping;
    s.emissionRate = 20;
    s.burstCount = 4;
    s.lifetime = 1.0f;
    s.startSpeed = 2;
    return s;
}

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before and after each test, so no test finds a template left by another.
        ParticleTemplates::clear();
        Random::seed(7);
        rt.registerScene("s", [](Scene&) {});
        rt.requestLoad("s");
    }
    void TearDown() override { ParticleTemplates::clear(); }
    Scene& scene() { return *rt.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    Runtime rt;
};

}  // namespace

TEST_F(ParticlesTest, OnceOnlyCopyDestroysItselfAfterItsLastParticle) {
    ParticleTemplates::add("HIT", steady(false));
    ParticleSystem& ps = spawnEffect(scene(), "HIT", {1, 2, 3});
    // Kept only to compare with what find returns. Once the copy is destroyed, neither this
    // pointer nor ps may be used.
    GameObject* copy = &ps.gameObject();
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(ps.looping());
    EXPECT_EQ(ps.particleCount(), 4);  // the burst is out at once
    frames(30);                         // the half-second cycle is over
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_EQ(ps.particleCount(), 14);  // burst plus 20 per second for half a second
    EXPECT_TRUE(ps.isAlive());
    // The last particles were born at 0.5 s and live 1 s.
    frames(59);
    // 89 frames have passed, just short of the 1.5 s at which the last particle ends; the next
    // frame completes it and removes the copy.
    EXPECT_EQ(scene().find("HIT(Clone)"), copy);
    frames(1);
    EXPECT_EQ(scene().find("HIT(Clone)"), nullptr);
}

TEST_F(ParticlesTest, LoopingCopyLivesUntilStoppedThenDiesOut) {
    ParticleTemplates::add("AURA", steady(true));
    ParticleSystem& ps = spawnEffect(scene(), "AURA", {});
    rt.advance(10.0);
    ASSERT_NE(scene().find("AURA(Clone)"), nullptr);
    EXPECT_TRUE(ps.isEmitting());
    // Steady state: each cycle of 0.5 s emits its burst and ten more; particles live one second.
    EXPECT_EQ(ps.particleCount(), 28);
    ps.stop();
    frames(1);
    int afterStop = ps.particleCount();
    frames(30);
    EXPECT_LT(ps.particleCount(), afterStop);  // live particles finish, none are added
    EXPECT_NE(scene().find("AURA(Clone)"), nullptr);
    // Makes 63 frames since the stop, just past the 60 that a life of one second takes.
    frames(32);
    EXPECT_EQ(scene().find("AURA(Clone)"), nullptr);
}

TEST_F(ParticlesTest, CopiesAreIndependentOfTheirTemplate) {
    ParticleTemplates::add("SPARKS", steady(false));
    ParticleSystem& a = spawnEffect(scene(), "SPARKS", {});
    // Changes the copy's own settings; the template must keep its 20, and the second copy must
    // start from that.
    a.settings().emissionRate = 1000;
    EXPECT_EQ(ParticleTemplates::find("SPARKS")->emissionRate, 20.0f);
    ParticleSystem& b = spawnEffect(scene(), "SPARKS", {});
    frames(10);
    EXPECT_GT(a.particleCount(), b.particleCount());
}

TEST_F(ParticlesTest, UnknownTemplateGivesACopyThatGoesAtOnce) {
    // An unknown name still returns a usable reference, so callers need no null check.
    ParticleSystem& ps = spawnEffect(scene(), "NOPE", {});
    EXPECT_EQ(ps.particleCount(), 0);
    frames(2);
    // Searching inactive objects too shows that the copy is gone and not merely switched off.
    EXPECT_EQ(scene().findIncludingInactive("NOPE(Clone)"), nullptr);
}

TEST_F(ParticlesTest, SameSeedReplaysTheSameParticles) {
    ParticleSettings s = steady(false);
    s.lifetimeRandomness = 0.8f;
    s.speedRandomness = 0.5f;
    s.emitterRadius = 0.3f;
    ParticleTemplates::add("DEAD", s);
    // Reseeds, spawns a new copy and records its particle count after each of 60 frames, then the
    // final x positions. Two seeds could agree in counts alone, so the positions are compared as
    // well.
    auto run = [&](uint64_t seed) {
        Random::seed(seed);
        ParticleSystem& ps = spawnEffect(scene(), "DEAD", {});
        std::vector<int> counts;
        for (int i = 0; i < 60; ++i) {
            frames(1);
            counts.push_back(ps.particleCount());
        }
        std::vector<float> xs;
        for (const Particle& p : ps.particles()) xs.push_back(p.position.x);
        ps.clear();
        return std::make_pair(counts, xs);
    };
    auto first = run(11);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST_F(ParticlesTest, EffectsDoNotMoveTheGameRandomStream) {
    ParticleSettings s = steady(true);
    s.lifetimeRandomness = 0.5f;
    ParticleTemplates::add("FIREWALL", s);
    Random::seed(3);
    // A separate stream with the same seed supplies the first value the game should draw. If
    // spawning or emitting took even one number from the game's stream, the later draw would be a
    // different one.
    float expected = RandomStream(3).value();
    spawnEffect(scene(), "FIREWALL", {});
    frames(60);
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticlesTest, ParticlesFollowVelocityGravityAndColourGradient) {
    ParticleSettings s;
    s.duration = 1;
    // With no rate, all 50 particles come from the opening burst and share one age, so a single
    // set of expected values fits them all.
    s.emissionRate = 0;
    s.burstCount = 50;
    s.lifetime = 2;
    s.startSpeed = 3;
    s.direction = {1, 0, 0};
    s.spreadAngle = 0;
    s.gravity = {0, -10, 0};
    s.startSize = 0.2f;
    s.endSize = 1.0f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    auto& obj = scene().createObject("emitter");
    obj.transform().setPosition({0, 5, 0});
    auto& ps = obj.addComponent<ParticleSystem>(s);
    ps.play();
    // One second in all: x = 3 * 1, and y = 5 - 10 / 2 = 0, which includes the emitter's height
    // because positions are in world space. The life of 2 s is half over, so size is (0.2 + 1) / 2
    // = 0.6.
    for (int i = 0; i < 60; ++i) ps.simulate(kFrame);
    ASSERT_EQ(ps.particleCount(), 50);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 1e-3);
        EXPECT_NEAR(p.position.y, 5.0f - 5.0f, 0.15f);  // half g t squared, to the step's accuracy
        EXPECT_NEAR(p.position.z, 0.0f, 1e-4);
        EXPECT_NEAR(p.size, 0.6f, 1e-3);  // halfway through its life
        EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
        EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    }
}

TEST_F(ParticlesTest, EmissionRespectsTheConeAndTheParticleCap) {
    ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.emissionRate = 10000;
    s.maxParticles = 100;
    s.lifetime = 5;
    s.startSpeed = 1;
    s.direction = {0, 1, 0};
    s.spreadAngle = 30;
    auto& ps = scene().createObject("fountain").addComponent<ParticleSystem>(s);
    ps.play();
    // Half a second would bring 5000 particles, and none dies within it, so only the cap can hold
    // the count at 100.
    for (int i = 0; i < 30; ++i) ps.simulate(kFrame);
    EXPECT_EQ(ps.particleCount(), 100);
    float minCos = 1;
    // The y of a unit velocity is the cosine of its angle to the upward axis, so the smallest one
    // belongs to the particle that strays furthest.
    for (const Particle& p : ps.particles()) minCos = std::min(minCos, p.velocity.normalized().y);
    EXPECT_GE(minCos, std::cos(30 * kDegToRad) - 1e-4f);
    EXPECT_LT(minCos, std::cos(20 * kDegToRad));  // the cone is filled, not a line
}

TEST_F(ParticlesTest, PlayOnStartAndKeptObjects) {
    ParticleSettings s = steady(false);
    auto& obj = scene().createObject("placed");
    auto& ps = obj.addComponent<ParticleSystem>(s);
    // play() is not called here; the first frame has to start the emission.
    ps.playOnStart = true;
    frames(1);
    EXPECT_TRUE(ps.isEmitting());
    rt.advance(3.0);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_EQ(scene().find("placed"), &obj);  // without destroyWhenDone the object stays
}

TEST_F(ParticlesTest, DensityThinsRatesAndBurstsButKeepsOneOfABurst) {
    ParticleSettings s = steady(true);
    s.emissionRate = 600;
    s.burstCount = 10;
    s.lifetime = 10;
    // Returns the size of the burst and the number added in the next half second. The life of 10 s
    // keeps any particle from dying meanwhile, so the difference counts births alone.
    auto count = [&](float density, int burst) {
        ParticleSystem::setDensity(density);
        s.burstCount = burst;
        auto& ps = scene().createObject("fx").addComponent<ParticleSystem>(s);
        ps.play();
        const int afterBurst = ps.particleCount();
        for (int i = 0; i < 30; ++i) ps.simulate(kFrame);   // half a second at 600 a second
        return std::pair{afterBurst, ps.particleCount() - afterBurst};
    };
    const auto full = count(1.0f, 10), thin = count(0.4f, 10), single = count(0.4f, 1);
    // The density applies to all systems, so it is put back for the tests that follow.
    ParticleSystem::setDensity(1.0f);
    EXPECT_EQ(full.first, 10);
    EXPECT_EQ(thin.first, 4);
    // 0.4 of a single particle would round to nothing, yet a burst must still show one.
    EXPECT_EQ(single.first, 1);
    // Half a second of rate, and the burst of the cycle that begins at its end.
    EXPECT_NEAR(full.second, 300 + 10, 2);
    EXPECT_NEAR(thin.second, 120 + 4, 2);
}
