#pragma once
// CollisionMessage: on each body part of a ragdoll; relays the part's collisions to the
// top of its hierarchy as "OnRagdollCollisionEnter" (no receiver needed).
#include "platform/scene/Component.h"

namespace game {

class CollisionMessage final : public engine::Component {
    GHOSTLINE_COMPONENT(CollisionMessage, engine::Component)
public:
    engine::Ref<engine::GameObject> root;  ///< found at start

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
