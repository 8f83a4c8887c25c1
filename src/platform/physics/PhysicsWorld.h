#pragma once
// PhysicsWorld: the engine's 3D physics (on Bullet), an engine subsystem created on first
// use (engine.subsystem<PhysicsWorld>()). Once per fixed step, after every FixedUpdate, it
// takes over transform moves and field changes, steps the simulation, writes dynamic
// bodies back to their transforms and delivers the trigger and collision callbacks.
//
// Callbacks go to every enabled component of the collider's object and, when the collider
// belongs to a Rigidbody on another object, of the body's object too; each pair reports at
// most one enter, stay or exit per collider per step. Triggers report a pair when one side
// is a trigger and the other side (or the trigger itself) moves with a Rigidbody or is a
// CharacterController; two triggers meet only in a world told so (setTriggersMeetTriggers).
// Collisions report when a dynamic body or a controller touches a solid collider. A pair
// counts only when a component on one of the receiving objects has a hook for its kind
// (stay events, when one has a stay hook): pairs nobody hears cost the step nothing. A callback may deactivate or destroy any object: the step's remaining
// callbacks skip what has gone. A collider that leaves the world by deactivation or by
// being disabled gives its partners an exit in the next step; a destroyed one gives none.
//
// Components reach it through their hooks and the Physics queries; the functions below
// marked "components" are for the collider and body classes.
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"

#include <memory>

namespace engine {

class CharacterController;
class Rigidbody;
enum class CollisionFlags : uint8_t;

class PhysicsWorld final : public Subsystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// The current engine's world, created if needed.
    static PhysicsWorld& current();

    void fixedStep(float dt) override;
    SubsystemOrder order() const override { return SubsystemOrder::Physics; }

    // ---- settings -----------------------------------------------------------------------
    LayerCollisionMatrix& layers() { return layers_; }
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    bool queriesHitTriggers = true;
    /// Whether two trigger colliders report each other (false unless asked: most triggers
    /// only care about bodies and characters, and trigger pairs grow with crowding).
    bool triggersMeetTriggers() const { return triggersMeetTriggers_; }
    void setTriggersMeetTriggers(bool meet);

    // ---- queries (see Physics.h) -----------------------------------------------------------
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask, QueryTriggerInteraction q,
                 RaycastHit* hit);
    int raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask, QueryTriggerInteraction q,
                   std::vector<RaycastHit>& hits);
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int32_t layerMask,
                    QueryTriggerInteraction q, RaycastHit* hit);
    int overlapSphere(Vec3 center, float radius, int32_t layerMask, QueryTriggerInteraction q,
                      std::vector<Collider*>& results);
    /// Brings every collider and body up to date with the transforms now (queries and the
    /// step do this themselves).
    void syncTransforms();

    // ---- components -------------------------------------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    CollisionFlags moveController(CharacterController& cc, Vec3 motion);
    bool bodySleeping(const Rigidbody& rb) const;
    void wakeBody(Rigidbody& rb);
    Vec3 bodyCenterOfMass(const Rigidbody& rb) const;

    /// Number of colliders in the world (tests, tools).
    size_t colliderCount() const;

    struct Impl;

private:
    Engine& engine_;
    LayerCollisionMatrix layers_;
    Vec3 gravity_{0, -9.81f, 0};
    bool triggersMeetTriggers_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
