#pragma once
// ParticleSystem: emits simple particles (point sprites with speed, size, colour and a
// life time) from its object along its forward axis, within a cone. The engine simulates
// them in scaled time (a paused game freezes them) after LateUpdate; the renderer draws
// particles(). Positions are in world space, so moving the emitter leaves live particles
// where they are.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float age = 0;       ///< seconds since emission
    float lifetime = 1;  ///< seconds
    float size = 1;
    Color color;
};

class ParticleSystem final : public Component {
    GHOSTLINE_COMPONENT(ParticleSystem, Component)
public:
    /// Starts when the object becomes active.
    bool playOnAwake = false;
    /// Seconds of emission per cycle; with `looping` the cycle repeats until Stop.
    float duration = 5;
    bool looping = false;
    float startLifetime = 1;   ///< seconds
    float startSpeed = 5;      ///< world units per second
    float startSize = 1;       ///< world units
    Color startColor;
    float emissionRate = 10;   ///< particles per second while playing
    int32_t maxParticles = 1000;
    /// Half angle of the emission cone about the forward axis, degrees (0: a straight jet).
    float coneAngle = 25;
    /// Multiplier of gravity (9.81 down) on the particles.
    float gravityModifier = 0;
    /// Particles emitted at once each time the system is played (a flash, a burst of
    /// sparks, an explosion), on top of `emissionRate`; 0 or more.
    int32_t burstCount = 0;
    /// Each particle's speed is startSpeed times a random factor from 1 - this to 1 (0..1).
    float speedRandomness = 0;
    /// Size at the end of a particle's life, as a multiple of its start size (above 0).
    float sizeOverLifetime = 1;
    /// With `colorOverLifetime`, particles turn from startColor to this over their life
    /// (a fireball going from yellow to dark red). Either way they fade out as they die.
    Color endColor;
    bool colorOverLifetime = false;
    /// Drawn adding light to what is behind (flashes, fire, sparks) instead of covering it
    /// (smoke, dust, impact marks).
    bool additive = false;

    /// Starts (or restarts) emission, also of the systems on the objects below.
    void Play() { Play(true); }
    void Play(bool withChildren);
    /// Ends emission (also below); live particles run out their life unless `clear`.
    void Stop() { Stop(true, false); }
    void Stop(bool withChildren, bool clear);
    /// Emits `count` particles now, playing or not.
    void Emit(int32_t count);
    void Clear();
    /// From Play until Stop, or until a non-looping cycle has ended and its last
    /// particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// One simulation step of `dt` scaled seconds (called by RenderWorld).
    void simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void emitOne();
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
