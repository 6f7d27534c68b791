#pragma once
// Particle effects: ParticleSystem components simulated on the CPU each frame, effect templates by name and the
// copies made of them. The renderer draws each live particle as a camera-facing square.

#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"

namespace platform {

struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ParticleColor&) const = default;
};

// How an effect emits and how its particles live. Times in seconds, distances in world units.
struct ParticleSettings {
    float duration = 1.0f;          // length of one emission cycle
    bool looping = false;           // cycles again and again until stop()
    float emissionRate = 10.0f;     // particles per second while emitting
    int burstCount = 0;             // particles emitted at once at the start of each cycle
    int maxParticles = 500;         // emission pauses while this many are alive
    float lifetime = 1.0f;          // seconds a particle lives
    float lifetimeRandomness = 0;   // 0..1: each lifetime is shortened by up to this fraction at random
    float startSpeed = 1.0f;        // units per second along the emission direction
    float speedRandomness = 0;      // 0..1: each speed is reduced by up to this fraction at random
    Vec3 direction{0, 1, 0};        // centre of the emission cone (world space)
    float spreadAngle = 180.0f;     // half-angle of the cone in degrees; 180 emits in every direction
    float emitterRadius = 0;        // particles start at random within this sphere around the object
    Vec3 gravity{0, 0, 0};          // acceleration in units per second squared
    float startSize = 0.2f;
    float endSize = 0.2f;
    ParticleColor startColor{};
    ParticleColor endColor{1, 1, 1, 0};
};

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;
    ParticleColor color;
};

// An emitter on a scene object. Particles start at the object's world position and then move freely. Random
// choices come from the looks-only random stream, so effects never change the dice of a seeded match.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings_(settings) {}

    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    bool looping() const { return settings_.looping; }

    // Starts emitting from the beginning of a cycle (live particles stay).
    void play();
    // Stops emitting; the live particles finish their lives.
    void stop();
    // Stops emitting and removes every particle at once.
    void clear();
    bool isEmitting() const { return emitting_; }
    // Emitting or any particle alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // When set, the object destroys itself on the first frame at which nothing is alive.
    bool destroyWhenDone = false;
    // When set, the system plays as soon as it starts.
    bool playOnStart = false;

    // Advances the simulation by dt seconds; the frame calls it through update().
    void simulate(float dt);

    void start() override;
    void update(float dt) override;

    // Share of the asked-for particles that every system emits (the graphics quality sets it; 1 by default):
    // rates scale by it and a burst keeps at least one particle. Clamped into 0.05..1.
    static void setDensity(float share);
    static float density();

private:
    void emit(int count);
    int burstSize() const;   // the burst at the current density

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;       // seconds into the current cycle
    float emitDebt_ = 0;        // fractional particles owed by the rate
};

// The effect templates of the running game, by name. The game scene registers its effects as it is built.
namespace ParticleTemplates {
void add(const std::string& name, const ParticleSettings& settings);
bool has(const std::string& name);
// The template's settings, or null.
const ParticleSettings* find(const std::string& name);
void clear();
}  // namespace ParticleTemplates

// Makes a new root object in `scene` named after the template plus "(Clone)", at `worldPos`, with a ParticleSystem holding a
// copy of the template's settings, and plays it. A copy that plays once destroys itself when its particles are
// gone; a looping one lives until stop() and its last particle (set destroyWhenDone = false to keep the object).
// An unknown template gives a copy that emits nothing and goes at the end of the next frame.
ParticleSystem& spawnEffect(Scene& scene, const std::string& templateName, Vec3 worldPos);

}  // namespace platform
