#pragma once
// Internals of PhysicsWorld: how colliders and bodies map onto Bullet objects. Included
// only by the physics library's own .cpp files.
//
// Every collider has a ColliderSlot. A slot lives in one Bullet object (a Proxy):
//   Static      a collider with no owner (no Rigidbody or CharacterController above it);
//   Follower    a collider with an owner that is not part of the owner's rigid shape: the
//               triggers of a body, and every collider under a controller; it follows
//               its own transform as a kinematic object;
//   Body        the rigid body of a Rigidbody, shaped by its solid colliders (one shape,
//               or a compound of several);
//   Controller  a CharacterController's capsule, grown by its skin width.
// The Bullet object's user pointer is its Proxy.
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryGrid.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeGeometry.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toGl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toGl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// A rigid placement (no scale).
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Pose operator*(const Pose& o) const { return {position + rotation * o.position, rotation * o.rotation}; }
    Pose inverse() const {
        Quat inv = glm::inverse(rotation);
        return {inv * -position, inv};
    }
    btTransform toBt() const { return btTransform(physics_detail::toBt(rotation), physics_detail::toBt(position)); }
    static Pose from(const btTransform& t) { return {toGl(t.getOrigin()), toGl(t.getRotation())}; }
};

enum class ProxyKind : uint8_t { Static, Follower, Body, Controller };

struct BodySlot;
struct ColliderSlot;

/// What moved since the last sync, per world: each slot listens to its transform and
/// puts itself here once, so a query after one guard's step syncs that guard and not the
/// whole level.
struct MovedList {
    std::vector<ColliderSlot*> colliders;
    std::vector<BodySlot*> bodies;
    /// Moved triggers that a query which ignores triggers passed over: still queued, they
    /// wait for the step or a query that sees triggers, and cost other queries nothing.
    std::vector<ColliderSlot*> waiting;
    bool empty() const { return colliders.empty() && bodies.empty() && waiting.empty(); }
    template <class Slot> std::vector<Slot*>& of() {
        if constexpr (std::is_same_v<Slot, ColliderSlot>) return colliders;
        else return bodies;
    }
};

/// A slot that puts itself on its world's moved list when its transform moves.
template <class Slot>
struct MovedListener : PoseListener {
    void poseChanged() override {
        if (queued) return;
        queued = true;
        moved->of<Slot>().push_back(static_cast<Slot*>(this));
    }
    MovedList* moved = nullptr;
    bool queued = false;  ///< on the moved list
};

struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    btCollisionObject* object = nullptr;  ///< owned by the slot or body below
    ColliderSlot* single = nullptr;       ///< every kind but Body
    BodySlot* body = nullptr;             ///< Body: its body; Follower: the owning body, if any
    const void* owner = nullptr;          ///< pairs with one owner never meet
    bool trigger = false;
    bool meetsTriggers = false;  ///< a trigger that pairs with triggers whatever the world says
    bool mobile = false;   ///< moves with a body or is (under) a controller
    bool dynamic = false;  ///< a non-kinematic body
    bool controller = false;
    int32_t layer = 0;
    bool inWorld = false;
    /// Some component on the objects that receive this proxy's callbacks has a trigger
    /// (collision) hook; pairs that nobody hears stay out of the broadphase.
    bool hearsTriggers = true, hearsCollisions = true;
    bool hearsTriggerStay = true, hearsCollisionStay = true;  ///< the same for stay events
    bool typeMeetsTriggers = false;  ///< a receiver's component type asked to hear other triggers
    uint64_t hearingKey = ~0ull;  ///< the receivers' component versions when last looked at
    uint64_t queryStamp = 0;      ///< the last controller query that looked at it
};

struct ColliderSlot final : MovedListener<ColliderSlot> {
    Collider* collider = nullptr;
    ObjectId id;
    CharacterController* controller = nullptr;  ///< set when the collider is a controller
    size_t index = 0;                           ///< in Impl::colliders

    ColliderShape local;  ///< as last built
    Vec3 scale{1};
    ScaledShape shape;
    std::unique_ptr<btCollisionShape> btShape;  ///< Bullet shape at world size
    std::unique_ptr<btCapsuleShape> sweepShape;  ///< controllers: the capsule without skin

    Proxy* proxy = nullptr;  ///< where the slot lives
    std::unique_ptr<Proxy> ownProxy;
    std::unique_ptr<btCollisionObject> ownObject;

    BodySlot* body = nullptr;               ///< owning body (solid part or follower)
    ColliderSlot* ownerController = nullptr;  ///< owning controller of a follower
    Pose relative;  ///< pose in the owning body's object frame (body solids)

    Pose world;  ///< shape centre in the world, as of the last sync
    GridEntry grid;  ///< world box, for ray casts
    uint32_t version = 0;
    Transform* parent = nullptr;
    bool trigger = false;
    int32_t layer = 0;
    bool attached = false;
};

struct BodySlot final : MovedListener<BodySlot> {
    Rigidbody* rb = nullptr;
    ObjectId id;
    size_t index = 0;
    std::vector<ColliderSlot*> solids;
    std::vector<ColliderSlot*> followers;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::unique_ptr<btRigidBody> body;
    Proxy proxy;
    Pose frame;  ///< body frame in the Rigidbody's object frame: bodyWorld = objectPose * frame
    bool dirty = true;
    uint32_t version = 0;
    int32_t layer = 0;
    // What the Bullet body was last given, to see field writes.
    float mass = 0, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false, built = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vec3 velocity{0}, angularVelocity{0};
    Vec3 preStepVelocity{0};
};

/// A proxy's Bullet collision group: bit 0 for every proxy, kPlainTriggerGroup as well
/// for a trigger that meets other triggers only when the world says so.
inline constexpr int kPlainTriggerGroup = 2;
inline int groupOf(const Proxy& p) {
    return p.trigger && !p.meetsTriggers && !p.typeMeetsTriggers ? 1 | kPlainTriggerGroup : 1;
}

/// A layer's bit in a mask of layers (0..31).
inline uint32_t bitOfLayer(int32_t layer) { return 1u << (static_cast<uint32_t>(layer) & 31u); }

/// A proxy's Bullet filter mask: its layer's bit, so that the pair filter can tell two
/// layers apart on the broadphase proxies alone (no query of ours reads Bullet's mask).
inline int layerBitOf(const Proxy& p) { return static_cast<int>(bitOfLayer(p.layer)); }

/// Passes only pairs that can collide or report something (see PhysicsWorld.h).
struct PairFilter final : btOverlapFilterCallback {
    const LayerCollisionMatrix* layers = nullptr;
    bool triggersMeetTriggers = false;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// A Bullet object's primitive shape as a rounded core at its world pose: a box is its core
/// rounded by its margin (the surface Bullet's own tests meet), a capsule its segment, a
/// sphere its centre. Not copyable: `core` may point at `box`, which points at `boxShape`.
struct ObjectCore {
    ObjectCore() = default;
    ObjectCore(const ObjectCore&) = delete;
    ObjectCore& operator=(const ObjectCore&) = delete;
    ScaledShape boxShape;
    Placed box{&boxShape, Vec3(0), Quat(1, 0, 0, 0)};
    RoundedCore core;
};
/// False for other shapes (meshes, compounds).
bool coreOf(const btCollisionObject& o, ObjectCore& out);

/// A touch between two solids that neither moves by force (static, kinematic, controller),
/// found by the exact test: one contact, as Bullet's manifold would report it.
struct SolidTouch {
    const Proxy* a;
    const Proxy* b;
    Vec3 point, normalOnB;  ///< the normal points from b toward a
    float separation;
};

/// Bullet's dispatcher with a narrow phase of our own for trigger pairs and for the solid
/// pairs that only report contacts: a trigger only needs to know whether it overlaps, and
/// a controller's touch of a static or kinematic solid moves nothing, so one exact
/// nearest-points test of a few dozen nanoseconds does, where Bullet would keep a contact
/// manifold and run GJK (and EPA, for a volume sunk into the floor) on it every step.
/// Other pairs (a dynamic body, two boxes, meshes) take Bullet's way.
struct Dispatcher final : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* config);
    /// Trigger pairs the exact test found overlapping in the last step (body 0, body 1).
    std::vector<std::pair<const Proxy*, const Proxy*>> triggerTouches;
    /// Solid pairs the exact test found touching in the last step.
    std::vector<SolidTouch> solidTouches;
    btManifoldArray manifoldScratch;
};

/// Bullet's world, but for the boxes it refreshes at the start of a step: what scripts move
/// (controllers, the colliders that follow them or a body, kinematic bodies) has its
/// broadphase box set by the sync as it moves (Impl::updateProxyBox), so only the bodies
/// the solver moves need theirs here. Bullet would refresh every awake object every step.
struct World final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* b = m_nonStaticRigidBodies[i];
            if (b->isActive() && !b->isStaticOrKinematicObject()) updateSingleAabb(b);
        }
    }
};

/// The physics library's way into the components' private physics state.
struct Access {
    static ColliderSlot*& slot(Collider& c) { return c.slot_; }
    static ColliderSlot* slot(const Collider& c) { return c.slot_; }
    static BodySlot*& slot(Rigidbody& r) { return r.slot_; }
    static BodySlot* slot(const Rigidbody& r) { return r.slot_; }
    static auto& pending(Rigidbody& r) { return r.pending_; }
    static auto& state(CharacterController& c) { return c.state_; }
};


}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl(PhysicsWorld& owner, Engine& engine);
    ~Impl();

    PhysicsWorld& owner;
    Engine& engine;
    btDefaultCollisionConfiguration config;
    physics_detail::Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    physics_detail::World world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::PairFilter filter;
    physics_detail::QueryGrid grid;
    uint64_t queryStamp = 0;  ///< counts the controller's candidate queries (Proxy::queryStamp)

    std::vector<std::unique_ptr<physics_detail::ColliderSlot>> colliders;
    std::vector<std::unique_ptr<physics_detail::BodySlot>> bodies;
    std::vector<physics_detail::ColliderSlot*> pendingAttach;
    /// The owner found for the last object a collider was attached on, kept for one batch
    /// of attaches (none adds or removes bodies): an object with thousands of colliders
    /// would otherwise walk its thousands of components once per collider.
    struct OwnerMemo {
        const Transform* transform = nullptr;
        physics_detail::BodySlot* body = nullptr;
        physics_detail::ColliderSlot* controller = nullptr;
    } ownerMemo;
    physics_detail::MovedList moved;
    std::vector<physics_detail::ColliderSlot*> movedColliderScratch;
    std::vector<physics_detail::BodySlot*> movedBodyScratch;
    bool structureDirty = false;
    bool refilterPairs = false;  ///< a filter setting changed: every pair must pass it again
    uint32_t layersVersion = 0;
    float lastDt = 0.02f;

    // Contacts of the last step and this one, and scratch for delivering callbacks.
    physics_detail::ContactTracker tracker;
    std::vector<ObjectId> receiverScratch;
    std::vector<ContactPoint> contactScratch;

    // Reused by the queries.
    btSphereShape querySphere{0.5f};
    btCollisionObject querySphereObject;
    btCollisionObject queryObject;
    std::vector<RaycastHit> hitScratch;

    // ---- structure (PhysicsSync.cpp) ------------------------------------------------------
    void attach(physics_detail::ColliderSlot& s);
    void detach(physics_detail::ColliderSlot& s);
    void reattach(physics_detail::ColliderSlot& s);
    void buildShape(physics_detail::ColliderSlot& s);
    void rebuildBody(physics_detail::BodySlot& b);
    void removeFromWorld(physics_detail::Proxy& p);
    /// Looks again at who hears the proxy's callbacks when its receivers' components
    /// changed; a proxy in the world then meets the filter again.
    void updateHearing(physics_detail::Proxy& p);
    void addToWorld(physics_detail::Proxy& p);
    void freeCollider(physics_detail::ColliderSlot& s);
    /// Brings Bullet up to date: structure, then transform moves; with `fields` also the
    /// collider and body field writes (a scan of everything, once a step). Without, only
    /// what moved since the last sync is visited.
    void sync(bool fields);
    void ensureSynced() {
        if (structureDirty || !moved.empty() || refilterPairs || owner.layers().version() != layersVersion)
            sync(false);
    }
    /// The same for a query that may ignore triggers: a moved trigger of its own (a
    /// character's hit boxes follow its bones every frame) then waits on the moved list
    /// for the step or a query that sees triggers. The camera's and the walk's casts see
    /// none.
    void ensureSynced(bool seesTriggers);
    /// Syncs the bodies on the moved list (not their fields) and empties it.
    void syncMovedBodies();
    /// Takes the slots out of the moved list (they are about to be synced, or go).
    void clearMoved();
    /// `moved`: the slot is on the moved list (its transform may have moved since the
    /// last sync read it); otherwise only its fields and parent are looked at.
    void syncCollider(physics_detail::ColliderSlot& s, bool fields, bool moved);
    void syncBody(physics_detail::BodySlot& b, bool fields);
    void applyBodyFields(physics_detail::BodySlot& b);
    void applyPendingForces();
    void writeBack();
    physics_detail::Pose colliderPose(const physics_detail::ColliderSlot& s) const;
    /// After a proxy moved: its box in Bullet's broadphase.
    void updateProxyBox(const physics_detail::Proxy& p);
    /// The same when the shape's world box [mn, mx] is known.
    void updateProxyBox(const physics_detail::Proxy& p, btVector3 mn, btVector3 mx);
    /// How much larger than a moving kinematic proxy its broadphase box is kept (world units).
    static constexpr float kMovingSlack = 0.5f;
    /// After s.world changed: the slot's world box and its place in the query grid.
    void updateBounds(physics_detail::ColliderSlot& s);

    // ---- contacts (PhysicsContacts.cpp) ------------------------------------------------------
    void collectTouches();
    void deliverEvents();
    void deliver(const physics_detail::PendingEvent& e, bool sideA);

    // ---- queries (PhysicsQueries.cpp) ---------------------------------------------------------
    bool slotPassesQuery(const physics_detail::ColliderSlot& s, int32_t mask, bool hitTriggers) const;
    bool raySlot(physics_detail::ColliderSlot& s, Vec3 o, Vec3 d, float maxDistance, RaycastHit& hit);
    bool sphereCastSlot(physics_detail::ColliderSlot& s, Vec3 o, float r, Vec3 d, float maxDistance, RaycastHit& hit);
    bool overlapSlot(physics_detail::ColliderSlot& s, Vec3 c, float r);
    bool hitTriggers(QueryTriggerInteraction q) const;

    // ---- controllers (ControllerMotion.cpp) -----------------------------------------------------
    CollisionFlags moveController(CharacterController& cc, Vec3 motion);
};

}  // namespace engine
