#pragma once
// PlayerColliders: the colliders a guard's eye takes for the player: those on objects
// tagged "Player" (the third-person agent, the first-person rig, level 8's car). Before
// an eye casts, it asks whether its ray could meet any of them at all: a ray whose first
// hit is such a collider passes through that collider's world box, so a ray that misses
// every box (most rays: the player is seldom in front of a guard, or within his reach)
// need not be cast, and what the guards see stays the same.
//
// The tagged objects are read from the engine's tag list again only when some object was
// given a tag (Engine::tagVersion), and are held by handles, so objects freed in between drop
// out; their colliders are looked up again when their components change. A box is
// measured once a frame and again whenever its object's pose changed since, so a player
// moved earlier in the same frame is looked for where he is.
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class PlayerColliders final : public engine::Subsystem {
public:
    /// How far (world units) the boxes are grown: a collider's new size or centre reaches
    /// the physics world only at the next fixed step, so the shape a ray meets may still
    /// be the one before (a crouch lowers the agent's capsule by well under this).
    static constexpr float kSlack = 1;

    explicit PlayerColliders(engine::Engine& e);

    /// Some (grown) world box of a collider on an active object tagged "Player" has a
    /// point within `reach` world units of `point`. False means no ray from there of that
    /// length, in any direction, can meet such a collider.
    bool anyWithin(engine::Vec3 point, float reach);
    /// The segment from `origin` along the unit `direction`, `length` world units long,
    /// passes through one of those boxes. False means no ray along it can meet such a
    /// collider.
    bool mayMeet(engine::Vec3 origin, engine::Vec3 direction, float length);

private:
    struct Tagged {
        engine::Ref<engine::GameObject> object;
        engine::GameObject* live;  ///< object, resolved at the hierarchy version checked
        uint32_t componentsVersion;
        uint32_t first, count;  ///< its colliders in boxes_
    };
    struct Box {
        engine::Collider* collider;
        engine::Vec3 min{0}, max{0};
        uint64_t frame = ~uint64_t{0};  ///< the frame it was measured in
        uint32_t poseVersion = 0;       ///< its object's Transform::version() then
    };
    void refresh();
    /// Brings the list and the boxes up to date for a question asked now.
    void update();
    /// Calls `test(box)` on each box of an active tagged object until one returns true.
    template <class F>
    bool any(F&& test);

    engine::Engine& engine_;
    uint64_t tagVersion_ = ~uint64_t{0};
    uint64_t hierarchyVersion_ = ~uint64_t{0};
    std::vector<Tagged> tagged_;
    std::vector<Box> boxes_;
};

}  // namespace game
