#pragma once
// CollectableMelee: a weapon or shield that can lie in the level, be picked up onto an
// attachment point of a character and be dropped again. Held, it is kinematic and its
// colliders are off; lying, it falls under physics until it rests, then freezes where it
// landed with only its pick-up sphere left on.
#include "platform/scene/Component.h"

#include <string>

namespace engine {
class Collider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace game {

class MeleeItem;

class CollectableMelee final : public engine::Component {
    GHOSTLINE_COMPONENT(CollectableMelee, engine::Component)
public:
    bool startUsing = false;     ///< placed in a hand in the scene
    bool destroyOnDrop = false;  ///< destroyed instead of lying on the ground when dropped
    std::string message = "Pick up Weapon";       ///< prompt of the pick-up hint
    std::string handler = "handler@weaponName";   ///< attachment point the item goes to
    bool usingPhysics = false;   ///< the dropped item is still falling
    engine::Ref<engine::SphereCollider> _sphere;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<MeleeItem> _meleeItem;

    /// Held: pick-up sphere off, body kinematic without gravity, solid collider off (trigger).
    void EnableMeleeItem();
    /// Lying free: sphere on, solid collider on, body falling under gravity.
    void DisableMeleeItem();

    void Awake() override;
    void Update() override;
};

}  // namespace game
