#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld2DImpl.h"
#include "platform/scene/GameObject.h"

namespace engine {
using namespace physics_detail;

GHOSTLINE_REFLECT(Collider2D, t) { t.field("isTrigger", &Collider2D::isTrigger).field("offset", &Collider2D::offset); }

GHOSTLINE_REFLECT(BoxCollider2D, t) {
    t.field("size", &BoxCollider2D::size).validate([](BoxCollider2D& c) -> std::string {
        return c.size.x > 0 && c.size.y > 0 ? "" : "size: must be above 0 on both axes";
    });
}

GHOSTLINE_REFLECT(CircleCollider2D, t) {
    t.field("radius", &CircleCollider2D::radius).validate([](CircleCollider2D& c) -> std::string {
        return c.radius > 0 ? "" : "radius: must be above 0";
    });
}

void Collider2D::OnEnable() { gameObject().engine().subsystem<PhysicsWorld2D>().addCollider(*this); }

void Collider2D::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>()) w->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (slot_ && slot_->body) return slot_->body->rb;
    if (slot_ && slot_->attached) return nullptr;
    return gameObject().getComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>();
    return w && w->colliderContains(*this, point);
}

GameObject* Collision2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

}  // namespace engine
