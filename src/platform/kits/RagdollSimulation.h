#pragma once
// RagdollSimulation: the limp body of a humanoid as rigid bodies, one per bone (a box the
// size of the bone's hit box), joined at the bones' origins: hinges at the knees and
// elbows, cone-twist joints with limits elsewhere. It runs in a small physics world of its
// own with the ground as an endless plane at the body's feet, so that a limp body lies on
// the floor it fell on and never drags the level's own physics (nor its sync) along;
// walls are not part of it. Bodies are damped and fall asleep once still, and the
// solver's joint error is corrected softly, so the body settles instead of jittering.
//
// Built when the body goes limp (that allocates), stepped on fixed steps (that does not),
// and written back onto the bone transforms.
#include "platform/kits/HumanoidBody.h"
#include "platform/scene/Math.h"

#include <memory>

namespace engine {

class RagdollSimulation {
public:
    /// Takes the bones' current world poses; `groundY` is the floor's height, `push` a
    /// velocity (world units per second) given to the chest (the blow).
    RagdollSimulation(const HumanoidBody& body, float groundY, Vec3 push);
    ~RagdollSimulation();
    RagdollSimulation(const RagdollSimulation&) = delete;
    RagdollSimulation& operator=(const RagdollSimulation&) = delete;

    /// Advances `dt` seconds (in fixed sub-steps of 1/120 s).
    void step(float dt);
    /// Puts the bones where their bodies are (the hips by position and rotation, the rest
    /// by rotation: the joints hold them at their offsets).
    void writeBack(const HumanoidBody& body) const;
    /// Every body is asleep (still for half a second).
    bool asleep() const;
    /// Number of bodies (bones found in the skeleton).
    int bodyCount() const;
    /// Lowest point of any body's box, world units (for the floor check).
    float lowestPoint() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
