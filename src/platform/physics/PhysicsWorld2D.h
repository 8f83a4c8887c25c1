#pragma once
// PhysicsWorld2D: the engine's 2D physics (on Box2D), an engine subsystem created on first
// use. It steps in the same fixed step as the 3D world, after every FixedUpdate, and then
// delivers OnTriggerEnter2D/Stay2D/Exit2D and OnCollisionEnter2D/Stay2D/Exit2D to every
// enabled component of both objects (and of a body's object when it owns a child's
// collider), with the same safety rules as the 3D world (see PhysicsWorld.h).
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Engine.h"

#include <memory>

namespace engine {

class Rigidbody2D;

class PhysicsWorld2D final : public Subsystem {
public:
    explicit PhysicsWorld2D(Engine& engine);
    ~PhysicsWorld2D() override;
    static PhysicsWorld2D& current();

    void fixedStep(float dt) override;
    SubsystemOrder order() const override { return SubsystemOrder::Physics2D; }

    LayerCollisionMatrix& layers() { return layers_; }
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);
    bool queriesHitTriggers = true;

    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q);
    Collider2D* overlapPoint(Vec2 point, int32_t mask, QueryTriggerInteraction q);
    int overlapCircle(Vec2 center, float radius, int32_t mask, QueryTriggerInteraction q,
                      std::vector<Collider2D*>& results);

    // ---- components -------------------------------------------------------------------
    void addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    bool bodySleeping(const Rigidbody2D& rb) const;
    void wakeBody(Rigidbody2D& rb);
    bool colliderContains(const Collider2D& c, Vec2 point);

    struct Impl;

private:
    LayerCollisionMatrix layers_;
    Vec2 gravity_{0, -9.81f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
