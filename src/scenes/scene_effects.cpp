// The effects of the game scene: "EffectsScript" with the spawner and, as its only children, the six particle
// templates it numbers by their order; the templates are registered by name so copies can be made of them.
// Their sounds sit on a separate object, since the spawner's children must be templates only.

#include "effects/cfx_engine.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "scenes/game_scene.h"
#include "scenes/scene_parts.h"

namespace CompleteProject::scenebuild {

using platform::GameObject;
using platform::ParticleColor;
using platform::ParticleSettings;
using platform::Scene;

namespace {

ParticleSettings ghostRising() {
    ParticleSettings s;
    s.duration = 1.2f;
    s.burstCount = 24;
    s.emissionRate = 0;
    s.lifetime = 1.4f;
    s.lifetimeRandomness = 0.3f;
    s.startSpeed = 1.2f;
    s.direction = {0, 1, 0};
    s.spreadAngle = 20;
    s.emitterRadius = 0.15f;
    s.startSize = 0.35f;
    s.endSize = 0.1f;
    s.startColor = {0.85f, 0.9f, 1.0f, 0.9f};
    s.endColor = {0.6f, 0.7f, 1.0f, 0};
    return s;
}

ParticleSettings sparks() {
    ParticleSettings s;
    s.duration = 0.4f;
    s.burstCount = 40;
    s.emissionRate = 0;
    s.lifetime = 0.6f;
    s.lifetimeRandomness = 0.5f;
    s.startSpeed = 3.0f;
    s.speedRandomness = 0.6f;
    s.spreadAngle = 70;
    s.gravity = {0, -6, 0};
    s.startSize = 0.08f;
    s.endSize = 0.02f;
    s.startColor = {1.0f, 0.85f, 0.3f, 1};
    s.endColor = {1.0f, 0.4f, 0.1f, 0};
    return s;
}

ParticleSettings woodHit() {
    ParticleSettings s;
    s.duration = 0.3f;
    s.burstCount = 18;
    s.emissionRate = 0;
    s.lifetime = 0.5f;
    s.startSpeed = 1.5f;
    s.speedRandomness = 0.5f;
    s.spreadAngle = 80;
    s.gravity = {0, -4, 0};
    s.startSize = 0.12f;
    s.endSize = 0.05f;
    s.startColor = {0.55f, 0.36f, 0.2f, 1};
    s.endColor = {0.4f, 0.25f, 0.12f, 0};
    return s;
}

ParticleSettings heart() {
    ParticleSettings s;
    s.duration = 0.8f;
    s.burstCount = 6;
    s.emissionRate = 6;
    s.lifetime = 1.0f;
    s.startSpeed = 0.8f;
    s.spreadAngle = 15;
    s.startSize = 0.25f;
    s.endSize = 0.35f;
    s.startColor = {1.0f, 0.3f, 0.45f, 1};
    s.endColor = {1.0f, 0.5f, 0.6f, 0};
    return s;
}

// Loops: the spawner stops it after a while and the copy goes when its last fire has died.
ParticleSettings firewall() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.emissionRate = 60;
    s.lifetime = 0.8f;
    s.lifetimeRandomness = 0.3f;
    s.startSpeed = 1.6f;
    s.spreadAngle = 25;
    s.emitterRadius = 0.3f;
    s.startSize = 0.3f;
    s.endSize = 0.05f;
    s.startColor = {1.0f, 0.6f, 0.1f, 1};
    s.endColor = {0.9f, 0.1f, 0.0f, 0};
    return s;
}

ParticleSettings aura() {
    ParticleSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.emissionRate = 20;
    s.lifetime = 1.2f;
    s.startSpeed = 0.3f;
    s.emitterRadius = 0.5f;
    s.startSize = 0.2f;
    s.endSize = 0.4f;
    s.startColor = {0.4f, 0.8f, 1.0f, 0.6f};
    s.endColor = {0.4f, 0.8f, 1.0f, 0};
    return s;
}

}  // namespace

void buildEffects(Scene& scene) {
    const ParticleSettings settings[6] = {ghostRising(), sparks(), woodHit(), heart(), firewall(), aura()};
    const char* sounds[6] = {"capture", "sparkle", "wood_hit", "heart", "goal_fanfare", "aura"};

    GameObject& holder = scene.createObject(names::kEffects);
    auto& fx = holder.addComponent<CFX_engine>();
    for (int k = 0; k < 6; ++k) {
        platform::ParticleTemplates::add(kEffectTemplateNames[k], settings[k]);
        // A template only describes the effect; it never plays itself.
        GameObject& t = scene.createObject(kEffectTemplateNames[k], &holder);
        t.addComponent<platform::ParticleSystem>(settings[k]);
        t.setActive(false);
    }

    GameObject& audio = scene.createObject("EffectsAudio");
    platform::AudioSource* src[6] = {};
    for (int k = 0; k < 6; ++k) src[k] = &audio.addComponent<platform::AudioSource>(sounds[k], 0.8f);
    fx.soundDead = src[0];
    fx.soundSparks = src[1];
    fx.soundHit = src[2];
    fx.soundHearth = src[3];
    fx.soundFirewall = src[4];
    fx.soundAura = src[5];
}

}  // namespace CompleteProject::scenebuild
