/*
 * Emits particles and moves them through their lives. Playing opens a cycle and fires the burst;
 * each simulation step then ages and moves the live particles, drops the expired ones and emits
 * new ones at the set rate. Two flags carry the state: emitting covers the time in which the rate
 * makes particles, playing also the time the last ones take to die. Bursts, manual emission and
 * the rate share one function, which enforces the particle cap.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(ParticleSystem, t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("speedRandomness", &ParticleSystem::speedRandomness)
        .field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .field("endColor", &ParticleSystem::endColor)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("additive", &ParticleSystem::additive)
        .op("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .op("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .op("Emit", &ParticleSystem::Emit)
        .op("Clear", &ParticleSystem::Clear)
        .validate([](ParticleSystem& p) -> std::string {
            // The float checks are written as negated conditions so that NaN, which fails every
            // comparison, is rejected too.
            if (!(p.duration > 0)) return "duration: must be above 0";
            if (!(p.startLifetime > 0)) return "startLifetime: must be above 0";
            if (!(p.emissionRate >= 0)) return "emissionRate: must not be negative";
            if (p.maxParticles < 0 || p.maxParticles > 100000) return "maxParticles: must be 0 to 100000";
            if (!(p.coneAngle >= 0 && p.coneAngle <= 180)) return "coneAngle: must be 0 to 180 degrees";
            if (p.burstCount < 0) return "burstCount: must not be negative";
            if (!(p.speedRandomness >= 0 && p.speedRandomness <= 1)) return "speedRandomness: must be 0 to 1";
            if (!(p.sizeOverLifetime > 0)) return "sizeOverLifetime: must be above 0";
            return "";
        });
}

// Clamped first, since a negative count cast to size_t would ask for an enormous reservation.
void ParticleSystem::Awake() { particles_.reserve(static_cast<size_t>(std::max<int32_t>(maxParticles, 0))); }

void ParticleSystem::OnEnable() {
    gameObject().engine().subsystem<RenderWorld>().add(*this);
    // Children are left out: a system below starts by its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<RenderWorld>()) w->remove(*this);
    // An inactive emitter shows nothing; it starts afresh when played again.
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    playing_ = emitting_ = true;
    // A restart resets the cycle and the carried fraction but keeps live particles, which still
    // count towards the cap when the burst is emitted.
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
    if (!withChildren) return;
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>())
        if (p != this) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    // Playing ends at once here, even with particles left; simulate() goes on ageing those without
    // looking at the flag.
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
    if (!withChildren) return;
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
        if (p != this) p->Stop(false, clear);
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
    // At the cap the particle is dropped, not queued, so no backlog bursts out once room returns.
    if (static_cast<int32_t>(particles_.size()) >= maxParticles) return;
    Random& rng = gameObject().engine().random();
    // A direction inside the cone: a random tilt off forward, spun about it.
    float tilt = rng.range(0.0f, coneAngle) * math::kDeg2Rad;
    float spin = rng.range(0.0f, 360.0f) * math::kDeg2Rad;
    // Local forward is +z: a tilt of 0 gives (0, 0, 1), one of 90 degrees points sideways.
    Vec3 local(std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt));
    const Transform& t = transform();
    Particle p;
    p.position = t.position();
    // With startSpeed 5 and speedRandomness 0.4 the speed falls between 3 and 5.
    const float speed = speedRandomness > 0 ? startSpeed * rng.range(1 - speedRandomness, 1.0f) : startSpeed;
    p.velocity = t.rotation() * local * speed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    Vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under the cap are free again in this
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (emitting_) {
        // A non-looping cycle emits only for the time it has left: at 4.9 of 5 seconds, a step of
        // 0.25 counts as 0.1.
        float active = std::min(dt, looping ? dt : std::max(duration - cycleTime_, 0.0f));
        // Fractions carry over between steps: rate 10 at 0.016 seconds adds 0.16, so the first
        // particle comes on the seventh step and 0.12 remains.
        emitCarry_ += emissionRate * active;
        while (emitCarry_ >= 1) {
            emitOne();
            emitCarry_ -= 1;
        }
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            // Keeps the overshoot, so 5.1 in a 5 second cycle continues at 0.1.
            if (looping) cycleTime_ = std::fmod(cycleTime_, duration);
            else emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
