#include "charkit/CollisionMessage.h"

#include "platform/kits/RagdollCollision.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

GHOSTLINE_REFLECT(CollisionMessage, t) { t.field("root", &CollisionMessage::root); }

void CollisionMessage::Start() { root = &transform().root()->gameObject(); }

void CollisionMessage::OnCollisionEnter(const engine::Collision& collision) {
    // A contact may arrive in the fixed step before the part's first Update (and Start).
    if (!root) root = &transform().root()->gameObject();
    engine::RagdollCollision record(&gameObject(), collision);
    root->SendMessage("OnRagdollCollisionEnter", engine::recordArg(record));
}

}  // namespace game
