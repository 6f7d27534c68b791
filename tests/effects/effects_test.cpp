/*
 * Checks the particle effects and the scrolling materials. The effects engine holds a catalogue of
 * the template objects under its holder; createEffect places a copy of one, lists it and plays its
 * sound unless sound effects are off. A looping copy is later stopped, disappears with its last
 * particle, and leaves the list only at a separate pruning step. The tests step the runtime by
 * fixed frames to look just before and just after those moments. The material animator is checked
 * apart, in a scene of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "effects/cfx_engine.h"
#include "effects/material_animator.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "runtime/core/runtime.h"

namespace {

using platform::GameObject;

// Every timing check counts in these steps: run(0.2), for example, plays 12 frames.
constexpr float kFrame = 1.0f / 60.0f;

class Effects : public ::testing::Test {
protected:
    // Preferences and particle templates are put in place before the scene loads. The tests use fx
    // without running a frame first, so the load must have built the scene by the time this
    // returns.
    void SetUp() override {
        // The fixture's address keeps the folders of fixtures alive at the same time apart. An
        // address can come back in a later run, so leftovers are removed first.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("fx_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(dir_);
        store_ = std::make_unique<platform::Prefs>(dir_);
        previous_ = platform::setCurrentPrefs(store_.get());
        platform::ParticleSettings loop;
        // About 16 particles are alive at once here (40 a second for 0.4 s), and they keep coming
        // until the system is stopped.
        loop.looping = true;
        loop.emissionRate = 40;
        loop.lifetime = 0.4f;
        platform::ParticleSettings once;
        // A single burst of 10 that is over by itself: 0.2 s of playing plus 0.3 s of particle
        // life.
        once.burstCount = 10;
        once.emissionRate = 0;
        once.duration = 0.2f;
        once.lifetime = 0.3f;
        // The sparks template alone plays once, the others loop. The comparison goes through
        // std::string so that it looks at the text and not at the pointers.
        for (const char* n : CFX_engine::kTemplateNames)
            platform::ParticleTemplates::add(n, n == std::string(CFX_engine::kSparksTemplate) ? once : loop);
        rt.registerScene("fx", [this](platform::Scene& s) { build(s); });
        rt.requestLoad("fx");
    }
    void TearDown() override {
        // The earlier store must be current again before this fixture's own one is destroyed, or
        // the global pointer would be left dangling.
        platform::setCurrentPrefs(previous_);
        platform::ParticleTemplates::clear();
        std::filesystem::remove_all(dir_);
    }
    // Runs when the scene loads, after construction, so a derived fixture can override it to lay
    // out other children.
    virtual void build(platform::Scene& s) {
        GameObject& holder = s.createObject("EffectsScript");
        fx = &holder.addComponent<CFX_engine>();
        for (const char* n : CFX_engine::kTemplateNames) {
            GameObject& t = s.createObject(n, &holder);
            // Templates stay inactive so that they do not play themselves; a copy has to be
            // switched on when it is made.
            t.setActive(false);
        }
        soundDead = &s.createObject("soundDead").addComponent<platform::AudioSource>("capture");
        soundSparks = &s.createObject("soundSparks").addComponent<platform::AudioSource>("sparkle");
        fx->soundDead = soundDead;
        fx->soundSparks = soundSparks;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) rt.frame(kFrame);
    }
    // Only copies carry "(Clone)" in their names, so templates are not counted. Objects already
    // marked destroyed may still be in the scene's list and are skipped.
    int copiesInScene() const {
        int n = 0;
        for (auto& o : rt.scene()->objects())
            if (o->name().find("(Clone)") != std::string::npos && !o->destroyed()) ++n;
        return n;
    }

    platform::Runtime rt;
    // The scene owns these components. The pointers are filled in by build and are valid only
    // while the scene is loaded.
    CFX_engine* fx = nullptr;
    platform::AudioSource* soundDead = nullptr;
    platform::AudioSource* soundSparks = nullptr;
    std::unique_ptr<platform::Prefs> store_;

private:
    std::filesystem::path dir_;
    platform::Prefs* previous_ = nullptr;
};

TEST_F(Effects, CatalogueGivesEachTemplateItsPlace) {
    ASSERT_EQ(fx->ParticleExamples.size(), 6u);
    const int indices[6] = {fx->DEAD, fx->SPARKS, fx->HIT, fx->HEARTH, fx->FIREWALL, fx->AURA};
    for (int i = 0; i < 6; ++i) {
        // A template that was not found has index -1, so this must stop the test before the index
        // is used below.
        ASSERT_GE(indices[i], 0);
        EXPECT_EQ(fx->ParticleExamples[indices[i]]->name(), CFX_engine::kTemplateNames[i]);
    }
}

TEST_F(Effects, EffectAppearsWhereAskedWithItsSound) {
    fx->createEffect(fx->DEAD, {1, 2, 3});
    ASSERT_EQ(fx->onScreenParticles.size(), 1u);
    GameObject* copy = fx->onScreenParticles[0].object;
    EXPECT_EQ(copy->name(), std::string(CFX_engine::kDeadTemplate) + "(Clone)");
    EXPECT_EQ(copy->transform().position(), (platform::Vec3{1, 2, 3}));
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(soundDead->isPlaying());
    EXPECT_FALSE(soundSparks->isPlaying());
    // No such template: nothing shown, nothing listed.
    fx->createEffect(17, {0, 0, 0});
    fx->createEffect(-1, {0, 0, 0});
    EXPECT_EQ(fx->onScreenParticles.size(), 1u);
}

TEST_F(Effects, WithSoundEffectsOffParticlesStillAppearSilently) {
    // The option is changed after the scene has loaded, so it must take effect without a reload.
    store_->setInt("key_opt_effectsoff", 1);
    fx->createEffect(fx->SPARKS, {0, 0, 0});
    fx->createEffect(fx->DEAD, {0, 0, 0});
    EXPECT_EQ(copiesInScene(), 2);
    EXPECT_FALSE(soundSparks->isPlaying());
    EXPECT_FALSE(soundDead->isPlaying());
}

TEST_F(Effects, LoopingCopyStopsAfterTwoAndAHalfSecondsAndGoesWithItsLastParticle) {
    fx->createEffect(fx->FIREWALL, {0, 0, 0});
    // Kept by value, so that exists() can still be asked once the object is gone. The particle
    // system pointer below is used only while the copy lives.
    CFX_engine::Copy copy = fx->onScreenParticles[0];
    auto* ps = copy.object->getComponent<platform::ParticleSystem>();
    // The runs of 2.4 s and 0.2 s end on either side of the stop at 2.5 s.
    run(2.4);
    EXPECT_TRUE(ps->isEmitting());
    run(0.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(copy.exists());  // its particles still live
    run(1.5);                   // lifetime 0.4 s, checked every 0.5 s
    EXPECT_FALSE(copy.exists());
    EXPECT_EQ(copiesInScene(), 0);
}

TEST_F(Effects, VanishedCopiesLeaveTheListAtTheNextPruning) {
    fx->createEffect(fx->SPARKS, {0, 0, 0});  // plays once and goes by itself
    fx->createEffect(fx->HIT, {0, 0, 0});
    // Long enough for both kinds to vanish: the sparks after their burst, the looping copy after
    // being stopped at 2.5 s. The list still holds two entries for objects that no longer exist.
    run(4.0);
    EXPECT_EQ(copiesInScene(), 0);
    EXPECT_EQ(fx->onScreenParticles.size(), 2u);  // until the pruning step at 5 s
    run(1.1);
    EXPECT_TRUE(fx->onScreenParticles.empty());
}

TEST_F(Effects, DestroyParticlesRemovesEveryLiveCopy) {
    for (int e : {fx->HIT, fx->AURA, fx->HEARTH}) fx->createEffect(e, {0, 0, 0});
    // The list is emptied at once, while the objects get one frame to leave the scene before they
    // are counted.
    fx->destroyParticles();
    EXPECT_TRUE(fx->onScreenParticles.empty());
    run(kFrame);
    EXPECT_EQ(copiesInScene(), 0);
}

// A stray child before the templates must not shift the effects off their templates.
class StrayChild : public Effects {
    void build(platform::Scene& s) override {
        GameObject& holder = s.createObject("EffectsScript");
        fx = &holder.addComponent<CFX_engine>();
        s.createObject("Note", &holder);
        // Two templates only, in the reverse of their catalogue order. By child position they
        // would be 1 and 2, but "Note" is not a template, so the indices must be 0 and 1.
        for (const char* n : {CFX_engine::kFirewallTemplate, CFX_engine::kDeadTemplate}) s.createObject(n, &holder);
    }
};

TEST_F(StrayChild, IndicesFollowTheTemplateListAndMissingOnesShowNothing) {
    ASSERT_EQ(fx->ParticleExamples.size(), 2u);
    EXPECT_EQ(fx->FIREWALL, 0);
    EXPECT_EQ(fx->DEAD, 1);
    EXPECT_EQ(fx->HIT, -1);
    // This scene sets no sounds, so the copy must appear without them.
    fx->createEffect(fx->DEAD, {0, 0, 0});
    EXPECT_EQ(fx->onScreenParticles.back().object->name(), std::string(CFX_engine::kDeadTemplate) + "(Clone)");
}

TEST(MaterialAnimatorTest, OffsetScrollsDiagonallyWithRunningTime) {
    platform::Runtime rt;
    platform::Material* slow = nullptr;
    platform::Material* fast = nullptr;
    MaterialAnimator* anim = nullptr;
    rt.registerScene("m", [&](platform::Scene& s) {
        GameObject& o = s.createObject("water");
        slow = &o.addComponent<platform::Material>("water");
        fast = &o.addComponent<platform::Material>("lava");
        anim = &o.addComponent<MaterialAnimator>();
        // The entry without a material must be skipped without disturbing the others.
        anim->materials = {{slow, 0.1f}, {fast, 0.5f}, {nullptr, 1.0f}};
    });
    rt.requestLoad("m");
    // The offset is time times speed on both axes: 10 s give 1.0 at speed 0.1 and 5.0 at speed
    // 0.5, with no wrapping back into 0 to 1.
    anim->scroll(10.0);
    EXPECT_NEAR(slow->textureOffset().x, 1.0f, 1e-5);
    EXPECT_NEAR(slow->textureOffset().y, 1.0f, 1e-5);
    EXPECT_NEAR(fast->textureOffset().x, 5.0f, 1e-5);
    EXPECT_EQ(MaterialAnimator::MaterialEntry{}.speed, 0.1f);
    // Each frame follows the running time.
    rt.frame(kFrame);
    // The frame replaces the offset of 1.0 left by scroll rather than adding to it. The tolerance
    // of 0.01 allows a tenth of a second between the two clock readings.
    EXPECT_NEAR(slow->textureOffset().x, float(platform::Time::realtimeSinceStartup() * 0.1), 0.01);
}

}  // namespace
