// The effect spawner: template catalogue, copies with their sounds, the life of looping copies and the pruning
// of the list of copies.

#include "effects/cfx_engine.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "shell/stored_keys.h"

using platform::GameObject;

namespace {

// Rides on a copy of a looping effect: stops its emission after a while and removes the copy once its last
// particle is gone. Its destructor tells the spawner that the copy no longer exists.
class EffectCopyLife : public platform::Component {
public:
    explicit EffectCopyLife(bool looping) : looping_(looping) {}
    ~EffectCopyLife() override { *alive_ = false; }
    std::shared_ptr<const bool> alive() const { return alive_; }

    void update(float dt) override {
        if (!looping_) return;
        auto* ps = gameObject().getComponent<platform::ParticleSystem>();
        age_ += dt;
        if (!stopped_ && age_ >= CFX_engine::kLoopStopSeconds) {
            stopped_ = true;
            if (ps) ps->stop();
        }
        while (age_ >= nextCheck_) {
            nextCheck_ += CFX_engine::kAliveCheckSeconds;
            if (!ps || !ps->isAlive()) {
                gameObject().scene().destroy(gameObject());
                return;
            }
        }
    }
    void onDestroy() override { *alive_ = false; }

private:
    bool looping_;
    bool stopped_ = false;
    float age_ = 0;
    float nextCheck_ = CFX_engine::kAliveCheckSeconds;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

void CFX_engine::start() {
    catalogue();
    platform::startSequence(pruneLoop());
}

void CFX_engine::catalogue() {
    struct Slot {
        const char* name;
        int* index;
    };
    const std::array<Slot, 6> slots = {{{kDeadTemplate, &DEAD},
                                         {kSparksTemplate, &SPARKS},
                                         {kHitTemplate, &HIT},
                                         {kHearthTemplate, &HEARTH},
                                         {kFirewallTemplate, &FIREWALL},
                                         {kAuraTemplate, &AURA}}};
    ParticleExamples.clear();
    std::array<bool, 6> found{};
    for (GameObject* child : gameObject().children()) {
        for (size_t s = 0; s < slots.size(); ++s) {
            if (child->name() != slots[s].name) continue;
            // The place in the template list, not among all children: a stray child before the templates
            // would otherwise shift every index off its template.
            *slots[s].index = int(ParticleExamples.size());
            found[s] = true;
            ParticleExamples.push_back(child);
            break;
        }
    }
    if (ParticleExamples.empty()) return;  // nothing to show: every request finds no template
    for (size_t s = 0; s < slots.size(); ++s)
        if (!found[s]) *slots[s].index = -1;
}

void CFX_engine::createEffect(int efecto, platform::Vec3 coord) {
    platform::AudioSource* sound = nullptr;
    if (efecto == AURA)
        sound = soundAura;
    else if (efecto == FIREWALL)
        sound = soundFirewall;
    else if (efecto == HIT)
        sound = soundHit;
    else if (efecto == HEARTH)
        sound = soundHearth;
    else if (efecto == DEAD)
        sound = soundDead;
    else if (efecto == SPARKS)
        sound = soundSparks;

    exampleIndex = efecto;
    GameObject* copy = spawnParticle();
    if (!copy) return;
    copy->transform().setPosition(coord);
    if (platform::prefs().getInt(CompleteProject::kKeyEffectsOff) == 0 && sound) sound->play();
}

GameObject* CFX_engine::spawnParticle() {
    if (exampleIndex < 0 || exampleIndex >= int(ParticleExamples.size())) return nullptr;
    GameObject* source = ParticleExamples[exampleIndex];
    platform::ParticleSystem& ps =
        platform::spawnEffect(gameObject().scene(), source->name(), source->transform().position());
    GameObject& copy = ps.gameObject();
    copy.transform().setRotation(source->transform().rotation());
    copy.setActive(true);
    // The copy's own life keeps a looping copy; a one-shot plays and goes by itself.
    if (ps.looping()) ps.destroyWhenDone = false;
    auto& life = copy.addComponent<EffectCopyLife>(ps.looping());
    onScreenParticles.push_back({&copy, life.alive()});
    return &copy;
}

void CFX_engine::destroyParticles() {
    for (auto it = onScreenParticles.rbegin(); it != onScreenParticles.rend(); ++it)
        if (it->exists()) gameObject().scene().destroy(*it->object);
    onScreenParticles.clear();
}

void CFX_engine::pruneParticles() {
    for (int i = int(onScreenParticles.size()) - 1; i >= 0; --i)
        if (!onScreenParticles[i].exists()) onScreenParticles.erase(onScreenParticles.begin() + i);
}

platform::Sequence CFX_engine::pruneLoop() {
    for (;;) {
        co_await platform::waitSeconds(kPruneSeconds);
        pruneParticles();
    }
}
