#pragma once
// Internals of PhysicsWorld2D: how 2D colliders and bodies map onto Box2D. Every
// Rigidbody2D is a Box2D body carrying one fixture per collider it owns; a collider with
// no body gets a static Box2D body of its own. Fixture user data points at the slot.
// Included only by the physics library's 2D .cpp files.
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

struct Body2D;

struct Slot2D {
    Collider2D* collider = nullptr;
    ObjectId id;
    size_t index = 0;
    Body2D* body = nullptr;     ///< owning body, or nullptr
    b2Body* own = nullptr;      ///< the static body of an unowned collider
    b2Fixture* fixture = nullptr;
    uint8_t kind = 0;           ///< Collider2D::Shape2D as built
    Vec2 size{0};
    Vec2 offset{0};
    Vec3 scale{1};
    bool trigger = false;
    int32_t layer = 0;
    uint32_t version = 0;
    Transform* parent = nullptr;
    bool attached = false;
    float relative[3] = {0, 0, 0};  ///< x, y, angle in the owning body's frame
};

struct Body2D {
    Rigidbody2D* rb = nullptr;
    ObjectId id;
    size_t index = 0;
    b2Body* body = nullptr;
    std::vector<Slot2D*> slots;
    uint32_t version = 0;
    bool massDirty = true;
    // What the Box2D body was last given, to see field writes.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float mass = -1, gravityScale = 1, drag = -1, angularDrag = -1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    Vec2 velocity{0};
    float angularVelocity = 0;
    Vec2 preStepVelocity{0};
    Vec2 heldPosition{0};  ///< before the step, for frozen axes
};

struct Access2D {
    static Slot2D*& slot(Collider2D& c) { return c.slot_; }
    static Slot2D* slot(const Collider2D& c) { return c.slot_; }
    static Body2D*& slot(Rigidbody2D& r) { return r.slot_; }
    static Body2D* slot(const Rigidbody2D& r) { return r.slot_; }
    static auto& pending(Rigidbody2D& r) { return r.pending_; }
    static uint8_t shape(const Collider2D& c, Vec2& size) { return static_cast<uint8_t>(c.shape2D(size)); }
};

struct Filter2D final : b2ContactFilter {
    const LayerCollisionMatrix* layers = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld2D::Impl {
    Impl(PhysicsWorld2D& owner, Engine& engine);
    ~Impl();

    PhysicsWorld2D& owner;
    Engine& engine;
    b2World world;
    physics_detail::Filter2D filter;
    std::vector<std::unique_ptr<physics_detail::Slot2D>> slots;
    std::vector<std::unique_ptr<physics_detail::Body2D>> bodies;
    std::vector<physics_detail::Slot2D*> pendingAttach;
    bool structureDirty = false;
    uint64_t syncedEpoch = ~0ull;
    uint32_t layersVersion = 0;

    physics_detail::ContactTracker tracker;
    std::vector<ObjectId> receiverScratch;
    std::vector<ContactPoint2D> contactScratch;

    void attach(physics_detail::Slot2D& s);
    void detach(physics_detail::Slot2D& s);
    void reattach(physics_detail::Slot2D& s);
    void refreshMass(physics_detail::Body2D& b);
    void applyBodyFields(physics_detail::Body2D& b, bool force);
    void sync(bool fields);
    void ensureSynced() {
        if (structureDirty || syncedEpoch != Transform::poseEpoch()) sync(false);
    }
    void writeBack();
    void collect();
    void deliver(const physics_detail::PendingEvent& e, bool sideA);
    bool passes(const physics_detail::Slot2D& s, int32_t mask, bool triggers) const;
    bool hitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
    }
};

}  // namespace engine
