/*
 * Ties scene components to a Bullet world through slots: each registered collider or rigidbody
 * gets one, owned here and pointed to by its component. Registering fills the slot and marks the
 * structure dirty, while the step itself runs in a fixed order: sync, pending forces, simulation,
 * write-back, then events. Adding or removing a body or controller also reattaches the colliders
 * it affects, because their owner may change.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/CurrentSubsystem.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

namespace engine {
using namespace physics_detail;

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this, engine)) {}

PhysicsWorld::~PhysicsWorld() { CurrentSubsystem<PhysicsWorld>::forget(this); }

PhysicsWorld& PhysicsWorld::current() { return CurrentSubsystem<PhysicsWorld>::get(); }

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->rb->useGravity) {
            // Bullet keeps gravity per body, and a sleeping body would not react to the new value
            // until something woke it.
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::setTriggersMeetTriggers(bool meet) {
    if (meet == triggersMeetTriggers_) return;
    triggersMeetTriggers_ = meet;
    impl_->filter.triggersMeetTriggers = meet;
    // Pairs that already overlap were accepted or rejected under the old rule, so they need
    // filtering again.
    impl_->refilterPairs = true;
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& w = *impl_;
    w.lastDt = dt;
    w.sync(true);
    w.applyPendingForces();
    // Taken after the pending forces and before the solver changes velocities through contacts.
    for (auto& b : w.bodies) b->preStepVelocity = b->rb->velocity;
    w.dispatcher.triggerTouches.clear();
    w.dispatcher.solidTouches.clear();
    // With zero substeps allowed, Bullet advances by dt itself in one step, so 0.02 gives a single
    // 0.02 step without interpolation.
    w.world.stepSimulation(dt, 0);
    // Bullet derives a kinematic body's velocity from its movement during the step, so it can only
    // be read afterwards.
    for (auto& b : w.bodies)
        if (b->isKinematic && b->body) b->preStepVelocity = toGl(b->body->getLinearVelocity());
    w.writeBack();
    w.collectTouches();
    // Runs last because callbacks may destroy objects; touches are already collected by then.
    w.deliverEvents();
}

void PhysicsWorld::syncTransforms() { impl_->sync(false); }

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    Impl& w = *impl_;
    if (Access::slot(c)) return;
    auto slot = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *slot;
    s.collider = &c;
    s.id = c.id();
    s.controller = dynamic_cast<CharacterController*>(&c);
    s.index = w.colliders.size();
    s.moved = &w.moved;
    // The listener address stays valid when the vector grows, since the vector holds pointers to
    // slots.
    c.transform().addPoseListener(s);
    w.colliders.push_back(std::move(slot));
    Access::slot(c) = &s;
    w.pendingAttach.push_back(&s);
    w.structureDirty = true;
    if (s.controller)  // the colliders below it now move with it
        for (Collider* below : c.gameObject().getComponentsInChildren<Collider>(true))
            if (below != &c && Access::slot(*below)) w.reattach(*Access::slot(*below));
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& w = *impl_;
    ColliderSlot* s = Access::slot(c);
    if (!s) return;
    w.detach(*s);
    // Must precede freeCollider: these slots still point to s as their owner.
    if (s->controller)
        for (auto& other : w.colliders)
            if (other->ownerController == s) w.reattach(*other);
    Access::slot(c) = nullptr;
    w.freeCollider(*s);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    Impl& w = *impl_;
    if (Access::slot(rb)) return;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rb = &rb;
    b.id = rb.id();
    b.index = w.bodies.size();
    b.moved = &w.moved;
    rb.transform().addPoseListener(b);
    w.bodies.push_back(std::move(slot));
    Access::slot(rb) = &b;
    w.structureDirty = true;
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
        if (ColliderSlot* s = Access::slot(*c)) w.reattach(*s);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Impl& w = *impl_;
    BodySlot* b = Access::slot(rb);
    if (!b) return;
    w.removeFromWorld(b->proxy);
    // Loops over a copy because reattaching can change the body's own list.
    for (ColliderSlot* s : std::vector<ColliderSlot*>(b->solids)) w.reattach(*s);
    for (ColliderSlot* s : std::vector<ColliderSlot*>(b->followers)) w.reattach(*s);
    Access::slot(rb) = nullptr;
    // A queued pointer would dangle once the slot is destroyed below.
    if (b->queued) std::erase(w.moved.bodies, b);
    if (Transform* t = b->listening()) t->removePoseListener(*b);
    size_t i = b->index;
    // Swap and pop: removing index 1 of 4 moves slot 3 to 1 and corrects its index.
    if (i != w.bodies.size() - 1) {
        std::swap(w.bodies[i], w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
}

CollisionFlags PhysicsWorld::moveController(CharacterController& cc, Vec3 motion) {
    return impl_->moveController(cc, motion);
}

bool PhysicsWorld::bodySleeping(const Rigidbody& rb) const {
    const BodySlot* b = Access::slot(rb);
    return b && b->body && b->proxy.inWorld && !b->isKinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeBody(Rigidbody& rb) {
    if (BodySlot* b = Access::slot(rb); b && b->body) b->body->activate(true);
}

Vec3 PhysicsWorld::bodyCenterOfMass(const Rigidbody& rb) const {
    const BodySlot* b = Access::slot(rb);
    const Transform& t = rb.transform();
    if (!b || !b->built) return t.position();
    // The offset turns with the body but is not scaled: position (0,2,0), offset (1,0,0) and 90
    // degrees about z give (0,3,0).
    return t.position() + t.rotation() * b->frame.position;
}

}  // namespace engine
