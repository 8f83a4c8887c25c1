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

/// The shape of a Bullet object as one of our primitives, centred on the object's origin;
/// false for compounds and meshes.
bool primitiveOf(const btCollisionShape& shape, ScaledShape& out) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = ColliderShape::Kind::Sphere;
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            // A controller's capsule is grown by its skin: the Bullet shape is what it meets.
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            out.kind = ColliderShape::Kind::Capsule;
            out.radius = c.getRadius();
            out.halfSegment = c.getHalfHeight();
            out.axis = c.getUpAxis();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE:
            out.kind = ColliderShape::Kind::Box;
            out.halfExtents = toGl(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            return true;
        default: return false;
    }
}

/// A solid pair that only reports contacts, tested exactly: true when settled (touching
/// or not), false to leave it to Bullet.
bool exactSolidPair(btBroadphasePair& pair, const btCollisionObject& oa, const btCollisionObject& ob, const Proxy* pa,
                    const Proxy* pb, Dispatcher& self) {
    ObjectCore ca, cb;
    if (!coreOf(oa, ca) || !coreOf(ob, cb)) return false;
    if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                              pair.m_pProxy1->m_aabbMax))
        return true;  // grown broadphase boxes: most such pairs are not even near
    float gap;
    Vec3 normal, onA, onB;
    if (!roundedNearest(ca.core, cb.core, gap, normal, onA, onB)) return false;
    if (gap <= kContactOffset) self.solidTouches.push_back({pa, pb, (onA + onB) * 0.5f, normal, gap});
    return true;
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* pa = static_cast<const Proxy*>(oa->getUserPointer());
    const auto* pb = static_cast<const Proxy*>(ob->getUserPointer());
    if (pa && pb && !pa->trigger && !pb->trigger && !pa->dynamic && !pb->dynamic && !pair.m_algorithm) {
        if (!dispatcher.needsCollision(oa, ob)) return;
        if (exactSolidPair(pair, *oa, *ob, pa, pb, static_cast<Dispatcher&>(dispatcher))) return;
    }
    if (pa && pb && (pa->trigger || pb->trigger)) {
        if (!dispatcher.needsCollision(oa, ob)) return;
        auto& self = static_cast<Dispatcher&>(dispatcher);
        // A moving trigger's broadphase box is grown (PhysicsSync.cpp): most of its pairs
        // do not even touch by their real boxes. Points Bullet kept from an earlier step
        // must not outlive the overlap.
        if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                  pair.m_pProxy1->m_aabbMax)) {
            if (pair.m_algorithm) {
                self.manifoldScratch.resize(0);
                pair.m_algorithm->getAllContactManifolds(self.manifoldScratch);
                for (int i = 0; i < self.manifoldScratch.size(); ++i) self.manifoldScratch[i]->clearManifold();
            }
            return;
        }
        ScaledShape sa, sb;
        if (!pair.m_algorithm && primitiveOf(*oa->getCollisionShape(), sa) && primitiveOf(*ob->getCollisionShape(), sb)) {
            Pose a = Pose::from(oa->getWorldTransform()), b = Pose::from(ob->getWorldTransform());
            if (std::optional<bool> hit = primitivesOverlap({&sa, a.position, a.rotation}, {&sb, b.position, b.rotation})) {
                if (*hit) self.triggerTouches.emplace_back(pa, pb);
                return;
            }
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

bool physics_detail::coreOf(const btCollisionObject& o, ObjectCore& out) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const Pose at = Pose::from(o.getWorldTransform());
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.boxShape.kind = ColliderShape::Kind::Box;
            out.boxShape.halfExtents = toGl(box.getHalfExtentsWithoutMargin());
            out.box.position = at.position;
            out.box.rotation = at.rotation;
            out.core.box = &out.box;
            out.core.radius = box.getMargin();
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            Vec3 axis(0);
            axis[c.getUpAxis()] = c.getHalfHeight();
            const Vec3 h = at.rotation * axis;
            out.core.a = at.position - h;
            out.core.b = at.position + h;
            out.core.radius = c.getRadius();
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            out.core.a = out.core.b = at.position;
            out.core.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        default: return false;
    }
}

Dispatcher::Dispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) { setNearCallback(nearCallback); }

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
    for (auto [pa, pb] : dispatcher.triggerTouches) {
        ColliderSlot* sa = slotOf(*pa, 0);
        ColliderSlot* sb = slotOf(*pb, 0);
        if (!sa || !sb || sa == sb) continue;
        tracker.add(packId(sa->id), packId(sb->id), true, velocityOf(*sa), velocityOf(*sb), Vec3(0), nullptr,
                    pa->hearsTriggerStay || pb->hearsTriggerStay);
    }
    dispatcher.triggerTouches.clear();
    for (const SolidTouch& t : dispatcher.solidTouches) {
        ColliderSlot* sa = slotOf(*t.a, 0);
        ColliderSlot* sb = slotOf(*t.b, 0);
        if (!sa || !sb || sa == sb) continue;
        // Neither side moves by force: no impulse passes between them.
        StoredContact c{t.point, t.normalOnB, t.separation};
        tracker.add(packId(sa->id), packId(sb->id), false, velocityOf(*sa), velocityOf(*sb), Vec3(0), &c,
                    t.a->hearsCollisionStay || t.b->hearsCollisionStay);
    }
    dispatcher.solidTouches.clear();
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
