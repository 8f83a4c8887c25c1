/*
 * Puts 2D colliders into the 2D physics world and takes them out, finds the body that owns one,
 * and passes point tests to that world.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2DImpl.h"
#include "platform/scene/GameObject.h"

namespace engine {
using namespace physics_detail;

GHOSTLINE_REFLECT(Collider2D, t) { t.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset); }

void Collider2D::OnEnable() { gameObject().engine().subsystem<PhysicsWorld2D>().addCollider(*this); }

void Collider2D::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>()) w->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A placed collider answers from its slot, where no body means static; otherwise the nearest
    // enabled body is sought from its own object upward.
    if (slot_ && slot_->attached) return slot_->body ? slot_->body->rb : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody2D* rb : t->gameObject().getComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>();
    // Without a 2D world the answer is false, and asking does not create one.
    return w && w->colliderContains(*this, point);
}

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace engine
