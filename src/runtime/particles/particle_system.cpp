/*
 * Drives a particle emitter. update() ages and moves the live particles first, then turns the
 * elapsed time into new ones through emit(), which draws each one's place, direction, speed and
 * life from the visual random stream. play() restarts the cycle clock and fires the first burst at
 * once; stop() ends emission but lets live particles run out, while clear() drops them too. One
 * density share, common to all systems, thins bursts and steady emission but not direct calls of
 * emit().
 */
#include <algorithm>
#include <cmath>

#include "platform/device.h"
#include "platform/particles.h"

namespace platform {

namespace {

// Frame steps are floats; a cycle or a life counts as complete within this margin so that 60 frames of
// 1/60 s end a one-second cycle (or life) on the 60th frame, not the 61st.
constexpr float kCycleEpsilon = 1e-5f;

ParticleColor mix(const ParticleColor& a, const ParticleColor& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A direction drawn evenly over the cap of half-angle `spreadDeg` around `axis`.
Vec3 coneDirection(Vec3 axis, float spreadDeg, RandomStream& rng) {
    Vec3 w = axis.normalized();
    if (w.sqrMagnitude() == 0) w = {0, 1, 0};
    float spread = std::clamp(spreadDeg, 0.0f, 180.0f) * kDegToRad;
    // Equal steps in the cosine cover equal areas of a sphere, so drawing the cosine, not the
    // angle, keeps directions from crowding at the axis. With a spread of 90 degrees, a draw of
    // 0.5 gives a cosine of 0.5, which is 60 degrees off the axis.
    float cosTheta = 1.0f - rng.value() * (1.0f - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = 2.0f * kPi * rng.value();
    // The helper must not be nearly parallel to w, or the cross product shrinks to nothing and
    // leaves no usable side axis.
    Vec3 helper = std::fabs(w.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = cross(helper, w).normalized();
    Vec3 v = cross(w, u);
    return w * cosTheta + u * (sinTheta * std::cos(phi)) + v * (sinTheta * std::sin(phi));
}

// A point drawn evenly inside a ball of that radius.
Vec3 inBall(float radius, RandomStream& rng) {
    if (radius <= 0) return {};
    Vec3 dir = coneDirection({0, 1, 0}, 180.0f, rng);
    // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands at half
    // the radius.
    return dir * (radius * std::cbrt(rng.value()));
}

float gDensity = 1.0f;

}  // namespace

void ParticleSystem::setDensity(float share) { gDensity = std::clamp(share, 0.05f, 1.0f); }
float ParticleSystem::density() { return gDensity; }

void ParticleSystem::play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(burstSize());
}

int ParticleSystem::burstSize() const {
    const int burst = settings_.burstCount;
    // A burst never thins out to nothing: 3 at density 0.1 rounds to 0 and is raised to 1. Zero or
    // negative counts pass through, and emit() ignores them.
    return burst > 0 ? std::max(1, int(std::lround(float(burst) * gDensity))) : burst;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    const ParticleSettings& s = settings_;
    if (s.lifetime <= 0) return;
    // Particles above the cap are dropped, not owed to a later frame.
    count = std::min(count, s.maxParticles - particleCount());
    if (count <= 0) return;
    RandomStream& rng = Random::visual();
    Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin + inBall(s.emitterRadius, rng);
        float speed = s.startSpeed * (1.0f - std::clamp(s.speedRandomness, 0.0f, 1.0f) * rng.value());
        p.velocity = coneDirection(s.direction, s.spreadAngle, rng) * speed;
        p.lifetime = s.lifetime * (1.0f - std::clamp(s.lifetimeRandomness, 0.0f, 1.0f) * rng.value());
        if (p.lifetime <= 0) continue;
        p.size = s.startSize;
        p.color = s.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    const ParticleSettings& s = settings_;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age + kCycleEpsilon >= p.lifetime) return true;
        p.velocity += s.gravity * dt;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        p.size = s.startSize + (s.endSize - s.startSize) * t;
        p.color = mix(s.startColor, s.endColor, t);
        return false;
    });
    if (!emitting_) return;

    float before = cycleTime_;
    cycleTime_ += dt;
    float duration = std::max(0.0f, s.duration);
    // A cycle that plays once emits only for what is left of its duration.
    float emitFor = s.looping ? dt : std::max(0.0f, std::min(cycleTime_, duration) - before);
    // Fractions of a particle carry over between frames: at 10 per second and full density, a 1/60
    // s frame adds about 0.17, so one appears every sixth frame.
    emitDebt_ += std::max(0.0f, s.emissionRate) * gDensity * emitFor;
    int owed = int(emitDebt_ + kCycleEpsilon);
    emitDebt_ = std::max(0.0f, emitDebt_ - float(owed));
    emit(owed);

    if (cycleTime_ + kCycleEpsilon < duration) return;
    if (!s.looping) {
        emitting_ = false;
        return;
    }
    // A looping cycle without length has no end to fire bursts at, and the loop below would never
    // finish with it.
    if (duration <= 0) {
        cycleTime_ = 0;
        return;
    }
    // A long frame may cross several cycle ends, each with its own burst: from 0, a step of 1.2 s
    // over a 0.5 s cycle fires two and leaves 0.2 s.
    while (cycleTime_ + kCycleEpsilon >= duration) {
        cycleTime_ -= duration;
        emit(burstSize());
    }
    cycleTime_ = std::max(0.0f, cycleTime_);
}

void ParticleSystem::start() {
    if (playOnStart) play();
}

void ParticleSystem::update(float dt) {
    simulate(dt);
    if (destroyWhenDone && !isAlive()) gameObject().scene().destroy(gameObject());
}

}  // namespace platform
