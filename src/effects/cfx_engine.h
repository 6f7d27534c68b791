#pragma once
// CFX_engine: the particle effect spawner on "EffectsScript". It catalogues the effect templates placed as its
// children, copies one into the scene with its sound when the rules engine asks, and keeps the copies it made.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace platform {
class AudioSource;
}

class CFX_engine : public platform::Component {
public:
    // The six template names: each is both a child of "EffectsScript" and a registered particle template.
    static constexpr const char* kDeadTemplate = "CFX_Dead";          // a ghost rising from a defeated piece
    static constexpr const char* kSparksTemplate = "CFX_Sparks";      // a spray of sparks
    static constexpr const char* kHitTemplate = "CFX_Hit";            // a hit on the wooden board
    static constexpr const char* kHearthTemplate = "CFX_Hearth";      // a heart pick-up
    static constexpr const char* kFirewallTemplate = "CFX_Firewall";  // a double fire ball
    static constexpr const char* kAuraTemplate = "CFX_Aura";          // a power aura
    static constexpr std::array<const char*, 6> kTemplateNames = {kDeadTemplate,     kSparksTemplate,
                                                                  kHitTemplate,      kHearthTemplate,
                                                                  kFirewallTemplate, kAuraTemplate};

    static constexpr float kLoopStopSeconds = 2.5f;   // a looping copy stops emitting this long after it is made
    static constexpr float kAliveCheckSeconds = 0.5f; // and is checked this often for its last particle
    static constexpr float kPruneSeconds = 5.0f;      // the list of copies drops vanished ones this often

    // A copy made by the spawner, and whether it still exists (it may have destroyed itself).
    struct Copy {
        platform::GameObject* object = nullptr;
        std::shared_ptr<const bool> alive;
        bool exists() const { return alive && *alive; }
    };

    std::vector<platform::GameObject*> ParticleExamples;
    int exampleIndex = 0;
    std::vector<Copy> onScreenParticles;
    // Effect indices: each template's place in ParticleExamples. The defaults are the places of the templates
    // when the scene orders them as kTemplateNames; a catalogue that finds templates sets -1 for a missing one,
    // which the rules engine takes as "no effect".
    int DEAD = 0;
    int SPARKS = 1;
    int HIT = 2;
    int HEARTH = 3;
    int FIREWALL = 4;
    int AURA = 5;
    platform::AudioSource* soundHit = nullptr;
    platform::AudioSource* soundHearth = nullptr;
    platform::AudioSource* soundDead = nullptr;
    platform::AudioSource* soundFirewall = nullptr;
    platform::AudioSource* soundSparks = nullptr;
    platform::AudioSource* soundAura = nullptr;

    // Catalogues the templates among the children and starts the pruning.
    void start() override;
    // Walks the children; a child whose name is not a template name is left out.
    void catalogue();

    // Shows effect efecto at world position coord, with its sound unless sound effects are off. An index that
    // names no template shows nothing.
    virtual void createEffect(int efecto, platform::Vec3 coord);
    // A copy of template exampleIndex, active and listed; null when there is no such template.
    platform::GameObject* spawnParticle();
    // Destroys every listed copy still there and empties the list.
    void destroyParticles();
    // Drops the entries whose copy no longer exists.
    void pruneParticles();

private:
    platform::Sequence pruneLoop();
};
