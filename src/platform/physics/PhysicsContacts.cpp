// PhysicsWorld::Impl: reading the touching pairs out of Bullet after a step, turning them
// into enter / stay / exit events and delivering those to the components.
#include "platform/physics/Collision.h"
#include "platform/physics/ContactDelivery.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {
using namespace physics_detail;

namespace {

/// Solid pairs count as touching up to this gap (world units): resting contacts hover
/// around zero and a controller keeps exactly its skin away.
constexpr float kContactOffset = 0.01f;

ColliderSlot* slotOf(const Proxy& p, int childIndex) {
    if (p.kind != ProxyKind::Body) return p.single;
    const auto& solids = p.body->solids;
    if (solids.empty()) return nullptr;
    if (solids.size() == 1) return solids[0];
    return childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size() ? solids[static_cast<size_t>(childIndex)]
                                                                              : solids[0];
}

Vec3 velocityOf(const ColliderSlot& s) {
    if (s.body) return s.body->preStepVelocity;
    if (s.controller) return Access::state(*s.controller).velocity;
    if (s.ownerController) return Access::state(*s.ownerController->controller).velocity;
    return Vec3(0);
}

}  // namespace

void PhysicsWorld::Impl::collectTouches() {
    tracker.begin();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        auto* pa = static_cast<Proxy*>(m->getBody0()->getUserPointer());
        auto* pb = static_cast<Proxy*>(m->getBody1()->getUserPointer());
        if (!pa || !pb) continue;
        bool trigger = pa->trigger || pb->trigger;
        bool stayHeard = trigger ? pa->hearsTriggerStay || pb->hearsTriggerStay
                                 : pa->hearsCollisionStay || pb->hearsCollisionStay;
        float limit = trigger ? 0.0f : kContactOffset;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > limit) continue;
            ColliderSlot* sa = slotOf(*pa, pt.m_index0);
            ColliderSlot* sb = slotOf(*pb, pt.m_index1);
            if (!sa || !sb || sa == sb) continue;
            if (trigger) {
                // One point is enough to know that a trigger pair overlaps.
                tracker.add(packId(sa->id), packId(sb->id), true, velocityOf(*sa), velocityOf(*sb), Vec3(0), nullptr,
                            stayHeard);
                break;
            }
            // Bullet's normal points from body 1 toward body 0, as ours from b toward a.
            Vec3 normal = toGl(pt.m_normalWorldOnB);
            StoredContact c{toGl(pt.getPositionWorldOnB() + pt.getPositionWorldOnA()) * 0.5f, normal, pt.getDistance()};
            tracker.add(packId(sa->id), packId(sb->id), false, velocityOf(*sa), velocityOf(*sb),
                        normal * pt.getAppliedImpulse(), &c, stayHeard);
        }
    }
    tracker.finish();
}

void PhysicsWorld::Impl::deliverEvents() {
    // The tracker is not touched by callbacks: a callback may add, remove or move colliders,
    // but the next collection only happens in the next step.
    for (const PendingEvent& e : tracker.events()) {
        if (e.kind == ContactEvent::Stay && !e.touch.stayHeard) continue;  // nobody has a stay hook
        deliver(e, true);
        deliver(e, false);
    }
}

void PhysicsWorld::Impl::deliver(const PendingEvent& e, bool sideA) {
    auto* self = static_cast<Collider*>(Object::resolve(unpackId(sideA ? e.touch.a : e.touch.b)));
    auto* other = static_cast<Collider*>(Object::resolve(unpackId(sideA ? e.touch.b : e.touch.a)));
    if (!self || !other) return;  // destroyed: nothing left to hand over
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
        targets[1] = &rb->gameObject();

    Collision collision;
    if (!e.touch.trigger) {
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        contactScratch.clear();
        if (e.kind != ContactEvent::Exit) {
            Vec3 va = e.touch.velocityA, vb = e.touch.velocityB;
            collision.relativeVelocity = sideA ? vb - va : va - vb;
            collision.impulse = sideA ? e.touch.impulseOnA : -e.touch.impulseOnA;
            for (uint32_t k = 0; k < e.touch.contactCount; ++k) {
                const StoredContact& c = tracker.contact(e.touch.contactBegin + k);
                contactScratch.push_back({c.point, sideA ? c.normalOnB : -c.normalOnB, c.separation, self, other});
            }
        }
        collision.contacts = contactScratch;
    }

    callReceivers(targets, receiverScratch, hookName(e.touch.trigger, e.kind, false), [&](Component& c) {
        if (e.touch.trigger) {
            switch (e.kind) {
                case ContactEvent::Enter: c.OnTriggerEnter(*other); break;
                case ContactEvent::Stay: c.OnTriggerStay(*other); break;
                case ContactEvent::Exit: c.OnTriggerExit(*other); break;
            }
        } else {
            switch (e.kind) {
                case ContactEvent::Enter: c.OnCollisionEnter(collision); break;
                case ContactEvent::Stay: c.OnCollisionStay(collision); break;
                case ContactEvent::Exit: c.OnCollisionExit(collision); break;
            }
        }
    });
}

}  // namespace engine
