#pragma once
// PlayerColliders: the colliders a guard's eye takes for the player: those on objects
// tagged "Player" (the third-person agent, the first-person rig, level 8's car). An eye
// asks whether any of them comes within its reach before it casts: with none that near,
// no ray of that length can meet the player, and the cast is skipped.
//
// The tagged objects are found by a walk of the scene only when the hierarchy changed
// (objects made, freed, renamed, reparented or retagged); their colliders are looked up
// again when their components change. The bounds are taken from the transforms at the
// time of the question, so a player moved earlier in the same frame is seen where he is.
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerColliders final : public engine::Subsystem {
public:
    explicit PlayerColliders(engine::Engine& e);

    /// Some collider on an active object tagged "Player" has a point within `range`
    /// world units of `point` (judged by its world box, so it may answer true for a
    /// shape that is a little farther; never false for one that is nearer).
    bool anyWithin(engine::Vec3 point, float range);

private:
    struct Tagged {
        engine::GameObject* object;
        uint32_t componentsVersion;
        uint32_t first, count;  ///< its colliders in colliders_
    };
    void refresh();

    engine::Engine& engine_;
    uint64_t hierarchyVersion_ = ~uint64_t{0};
    std::vector<Tagged> tagged_;
    std::vector<engine::Collider*> colliders_;
};

}  // namespace game
