/*
 * Copies a physics collision into the record that Ragdoll counts while limp, and reflects its four
 * fields by name.
 */
#include "platform/kits/RagdollCollision.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(RagdollCollision, t) {
    t.field("sender", &RagdollCollision::sender)
        .field("collider", &RagdollCollision::collider)
        .field("relativeVelocity", &RagdollCollision::relativeVelocity)
        .field("impactStrength", &RagdollCollision::impactStrength);
}

// Strength is the whole relative speed, sideways sliding included: (3, 0, 4) gives 5, whatever the
// contact's direction.
RagdollCollision::RagdollCollision(GameObject* part, const Collision& collision)
    : sender(part), collider(collision.collider), relativeVelocity(collision.relativeVelocity),
      impactStrength(glm::length(collision.relativeVelocity)) {}

}  // namespace engine
