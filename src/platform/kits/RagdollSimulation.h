#pragma once
// RagdollSimulation: the limp body of a humanoid as rigid bodies, one per bone (a box the
// size of the bone's hit box; the hands, the feet and the head ride on the bone above them,
// its box grown round theirs), joined at the bones' origins: hinges at the knees and
// elbows, cone-twist joints with limits elsewhere. It runs in a small physics world of its
// own with the ground as an endless plane at the body's feet, so that a limp body lies on
// the floor it fell on and never drags the level's own physics (nor its sync) along. The
// level's still solids near the body (walls, crates, steps: colliders that no body or
// controller moves) are copied into that world as they stand when it falls, so it lies
// against them instead of through them. Bodies are damped, their speed is capped (a part
// that starts inside a wall is eased out, never shot out), they fall asleep once still,
// and the solver's joint error is corrected softly, so the body settles instead of
// jittering.
//
// Built when the body goes limp (that allocates), stepped on fixed steps (that does not),
// and written back onto the bone transforms.
#include "platform/kits/HumanoidBody.h"
#include "platform/scene/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class GameObject;

class RagdollSimulation {
public:
    /// Takes the bones' current world poses; `groundY` is the floor's height, `push` a
    /// velocity (world units per second) given to the chest (the blow).
    RagdollSimulation(const HumanoidBody& body, float groundY, Vec3 push);
    ~RagdollSimulation();
    RagdollSimulation(const RagdollSimulation&) = delete;
    RagdollSimulation& operator=(const RagdollSimulation&) = delete;

    /// Copies the still solids within `radius` of `centre` into the body's world (not the
    /// colliders of `self`'s hierarchy, triggers, nor anything a body or a controller moves).
    /// Returns how many it took. Allocates: call it when the body goes limp.
    int addSolidsAround(Vec3 centre, float radius, const GameObject& self);
    /// Adds one collider's shape, as it stands now, as a still solid.
    void addSolid(const Collider& solid);
    /// Advances `dt` seconds (in fixed sub-steps of 1/120 s).
    void step(float dt);
    /// Puts the bones where their bodies are (the hips by position and rotation, the rest
    /// by rotation: the joints hold them at their offsets; the bones that ride on another
    /// keep their pose on it).
    void writeBack(const HumanoidBody& body) const;
    /// Every body is asleep (still for half a second).
    bool asleep() const;
    /// Number of bodies (the bones found in the skeleton, less the hands, feet and head,
    /// which ride on the bone above them).
    int bodyCount() const;
    /// Lowest point of any body's box, world units (for the floor check).
    float lowestPoint() const;
    /// The parts' centres, world units (for tests: nothing passes a wall).
    void partCentres(std::vector<Vec3>& out) const;
    /// Fastest part now, world units per second.
    float fastestSpeed() const;
    /// How far apart the two halves of the most stretched joint are now, world units.
    float widestJointGap() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
