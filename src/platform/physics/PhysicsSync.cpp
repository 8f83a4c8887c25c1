// PhysicsWorld::Impl: building Bullet objects for colliders and bodies, and keeping them
// in step with the transforms and fields of their components.
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace engine {
using namespace physics_detail;

namespace physics_detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Two plain triggers are most of what a crowd of detection volumes finds near each
    // other: turned away on the broadphase proxies' own group bits, before the walk to
    // our records (see groupOf).
    if (!triggersMeetTriggers && (a->m_collisionFilterGroup & b->m_collisionFilterGroup & kPlainTriggerGroup)) return false;
    // So are pairs of layers that do not meet, as a crowd on one layer is (layerBitOf).
    const auto la = static_cast<uint32_t>(a->m_collisionFilterMask), lb = static_cast<uint32_t>(b->m_collisionFilterMask);
    if ((layers->maskOf(std::countr_zero(la)) & lb) == 0) return false;
    auto* pa = static_cast<Proxy*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    auto* pb = static_cast<Proxy*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    if (!pa || !pb) return false;
    if (pa->owner && pa->owner == pb->owner) return false;
    if ((pa->kind == ProxyKind::Body && pa->body->solids.empty()) ||
        (pb->kind == ProxyKind::Body && pb->body->solids.empty()))
        return false;
    // A pair only costs the step something when it moves a body or when a component will
    // hear of it: a trigger pair needs a listener, and a controller against a static or
    // kinematic solid exists only for its collision callbacks.
    if (pa->trigger && pb->trigger && !triggersMeetTriggers && !pa->meetsTriggers && !pb->meetsTriggers &&
        !pa->typeMeetsTriggers && !pb->typeMeetsTriggers)
        return false;
    if (pa->trigger || pb->trigger) return (pa->mobile || pb->mobile) && (pa->hearsTriggers || pb->hearsTriggers);
    if (pa->dynamic || pb->dynamic) return true;
    return (pa->controller || pb->controller) && (pa->hearsCollisions || pb->hearsCollisions);
}

}  // namespace physics_detail

namespace {

/// Bullet's damping is the fraction of speed lost per second; `drag` slows a body by
/// 1 / (1 + drag dt) per step. The two agree at the fixed step length.
float dampingFor(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0;
    float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

float volumeOf(const ScaledShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: return 8 * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
        case ColliderShape::Kind::Sphere: return 4.18879f * s.radius * s.radius * s.radius;
        case ColliderShape::Kind::Capsule:
            return 4.18879f * s.radius * s.radius * s.radius + math::kPi * s.radius * s.radius * 2 * s.halfSegment;
        case ColliderShape::Kind::Mesh: return s.meshScale.x * s.meshScale.y * s.meshScale.z;
    }
    return 0;
}

/// One unscaled Bullet mesh per built-in mesh, shared by every mesh collider (each wraps it
/// in a scaled shape), so the bounding-volume tree is built once per process.
btBvhTriangleMeshShape& sharedMesh(ColliderMesh m) {
    struct Entry {
        std::unique_ptr<btTriangleIndexVertexArray> array;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
    };
    static std::array<Entry, 6> entries;
    Entry& e = entries[static_cast<size_t>(m)];
    if (!e.shape) {
        const MeshData& d = builtinMesh(m);
        e.array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(d.indices.size() / 3), const_cast<int*>(d.indices.data()), 3 * static_cast<int>(sizeof(int32_t)),
            static_cast<int>(d.vertices.size()), const_cast<float*>(&d.vertices[0].x), static_cast<int>(sizeof(Vec3)));
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.array.get(), true);
    }
    return *e.shape;
}

/// Calls f(object) for each object that receives the proxy's callbacks.
template <class F>
void forReceivers(const Proxy& p, F&& f) {
    if (p.kind == ProxyKind::Body) {
        const GameObject& own = p.body->rb->gameObject();
        f(own);
        for (const ColliderSlot* s : p.body->solids)
            if (&s->collider->gameObject() != &own) f(s->collider->gameObject());
    } else if (p.single) {
        const GameObject& own = p.single->collider->gameObject();
        f(own);
        if (p.single->body && &p.single->body->rb->gameObject() != &own) f(p.single->body->rb->gameObject());
    }
}

/// Every slot leaves the moved list through a sync, which reads its transform's pose: a
/// transform whose stale pose nobody read would not tell its listener of the next move
/// (Transform.h), even when the stale part was only a write already synced (writeBack).
void freshen(const Transform& t) { (void)t.position(); }

bool posesDiffer(const Pose& a, const Pose& b) {
    return glm::length(a.position - b.position) > 1e-4f || std::fabs(glm::dot(a.rotation, b.rotation)) < 1 - 1e-6f;
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o, Engine& e) : owner(o), engine(e) {
    world.setGravity(toBt(o.gravity()));
    filter.layers = &o.layers();
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static objects sleep and are moved by hand (updateSingleAabb); only the moving ones
    // need their boxes refreshed every step.
    world.setForceUpdateAllAabbs(false);
    layersVersion = o.layers().version();
    querySphereObject.setCollisionShape(&querySphere);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& s : colliders)
        if (Transform* t = s->listening()) t->removePoseListener(*s);
    for (auto& b : bodies)
        if (Transform* t = b->listening()) t->removePoseListener(*b);
    for (auto& s : colliders) {
        if (s->ownProxy) removeFromWorld(*s->ownProxy);
        if (auto* c = static_cast<Collider*>(Object::resolve(s->id))) Access::slot(*c) = nullptr;
    }
    for (auto& b : bodies) {
        removeFromWorld(b->proxy);
        if (auto* rb = static_cast<Rigidbody*>(Object::resolve(b->id))) Access::slot(*rb) = nullptr;
    }
}

// ---- poses --------------------------------------------------------------------------------

Pose PhysicsWorld::Impl::colliderPose(const ColliderSlot& s) const {
    const Transform& t = s.collider->transform();
    Vec3 p = t.position();
    if (s.controller) return {p + s.shape.offset, math::identity()};
    Quat r = t.rotation();
    return {p + r * s.shape.offset, r};
}

void PhysicsWorld::Impl::updateBounds(ColliderSlot& s) {
    if (s.shape.kind == ColliderShape::Kind::Mesh) {
        btVector3 mn, mx;
        s.btShape->getAabb(s.world.toBt(), mn, mx);
        s.grid.min = toGl(mn);
        s.grid.max = toGl(mx);
    } else {
        primitiveBounds({&s.shape, s.world.position, s.world.rotation}, s.grid.min, s.grid.max);
    }
    s.grid.owner = &s;
    s.grid.layerBit = bitOfLayer(s.layer);
    s.grid.trigger = s.trigger;
    grid.update(s.grid);
}

// ---- world membership ---------------------------------------------------------------------

void PhysicsWorld::Impl::addToWorld(Proxy& p) {
    if (p.inWorld || !p.object) return;
    if (p.kind == ProxyKind::Body) world.addRigidBody(static_cast<btRigidBody*>(p.object), groupOf(p), layerBitOf(p));
    else world.addCollisionObject(p.object, groupOf(p), layerBitOf(p));
    p.inWorld = true;
}

void PhysicsWorld::Impl::removeFromWorld(Proxy& p) {
    if (!p.inWorld) return;
    if (p.kind == ProxyKind::Body) world.removeRigidBody(static_cast<btRigidBody*>(p.object));
    else world.removeCollisionObject(p.object);
    p.inWorld = false;
}

void PhysicsWorld::Impl::updateHearing(Proxy& p) {
    uint64_t key = 0;
    forReceivers(p, [&](const GameObject& g) { key = key * 31 + g.componentsVersion() + 1; });
    if (key == p.hearingKey) return;
    p.hearingKey = key;
    bool triggers = false, collisions = false, meets = false;
    p.hearsTriggerStay = p.hearsCollisionStay = false;
    forReceivers(p, [&](const GameObject& g) {
        for (auto& c : g.components()) {
            const TypeInfo& t = c->type();
            triggers = triggers || t.hasTriggerHooks || !t.registered;
            collisions = collisions || t.hasCollisionHooks || !t.registered;
            p.hearsTriggerStay = p.hearsTriggerStay || t.hasTriggerStay || !t.registered;
            p.hearsCollisionStay = p.hearsCollisionStay || t.hasCollisionStay || !t.registered;
            for (const TypeInfo* k = &t; k && !meets; k = k->base) meets = k->meetsTriggers;
        }
    });
    if (triggers == p.hearsTriggers && collisions == p.hearsCollisions && meets == p.typeMeetsTriggers) return;
    p.hearsTriggers = triggers;
    p.hearsCollisions = collisions;
    p.typeMeetsTriggers = meets;
    if (!p.inWorld) return;
    p.object->getBroadphaseHandle()->m_collisionFilterGroup = groupOf(p);
    world.refreshBroadphaseProxy(p.object);
}

// ---- shapes -------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildShape(ColliderSlot& s) {
    const Transform& t = s.collider->transform();
    s.local = s.collider->localShape();
    s.scale = glm::abs(t.lossyScale());
    s.shape = scaleShape(s.local, s.scale);
    s.sweepShape.reset();
    const ScaledShape& sh = s.shape;
    switch (sh.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(sh.halfExtents));
            // Bullet keeps its margin inside the box; thin boxes need a thinner one.
            float minHalf = std::min(sh.halfExtents.x, std::min(sh.halfExtents.y, sh.halfExtents.z));
            box->setMargin(std::max(1e-4f, std::min(0.04f, 0.2f * minHalf)));
            s.btShape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: s.btShape = std::make_unique<btSphereShape>(sh.radius); break;
        case ColliderShape::Kind::Capsule: {
            float r = sh.radius, h = 2 * sh.halfSegment;
            if (s.controller) {
                // The world sees the controller grown by its skin, so that standing a skin
                // away from a surface still counts as touching it.
                float skin = std::max(0.0f, s.controller->skinWidth);
                s.btShape = std::make_unique<btCapsuleShape>(r + skin, h);
                s.sweepShape = std::make_unique<btCapsuleShape>(r, h);
            } else if (sh.axis == 0) {
                s.btShape = std::make_unique<btCapsuleShapeX>(r, h);
            } else if (sh.axis == 2) {
                s.btShape = std::make_unique<btCapsuleShapeZ>(r, h);
            } else {
                s.btShape = std::make_unique<btCapsuleShape>(r, h);
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            bool dynamicBody = s.body && !s.body->rb->isKinematic;
            if (sh.convex || dynamicBody) {
                if (!sh.convex)
                    Debug::log("MeshCollider on '" + s.collider->gameObject().name() +
                               "' moves with a dynamic body: using its convex hull");
                const MeshData& d = builtinMesh(sh.mesh);
                auto hull = std::make_unique<btConvexHullShape>(&d.vertices[0].x, static_cast<int>(d.vertices.size()),
                                                                static_cast<int>(sizeof(Vec3)));
                hull->setLocalScaling(toBt(sh.meshScale));
                hull->setMargin(0.005f);
                s.btShape = std::move(hull);
            } else {
                s.btShape = std::make_unique<btScaledBvhTriangleMeshShape>(&sharedMesh(sh.mesh), toBt(sh.meshScale));
            }
            break;
        }
    }
    s.world = colliderPose(s);
}

// ---- attaching ----------------------------------------------------------------------------

void PhysicsWorld::Impl::attach(ColliderSlot& s) {
    Collider& c = *s.collider;
    Transform& t = c.transform();
    s.trigger = s.controller ? false : c.isTrigger;
    s.layer = c.gameObject().layer();
    s.parent = t.parent();
    s.version = t.version();
    s.body = nullptr;
    s.ownerController = nullptr;

    if (!s.controller && ownerMemo.transform != &t) {
        // The nearest Rigidbody or CharacterController on the object or above owns it.
        ownerMemo = {&t, nullptr, nullptr};
        for (Transform* a = &t; a && !ownerMemo.body && !ownerMemo.controller; a = a->parent())
            for (auto& comp : a->gameObject().components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && Access::slot(*rb)) {
                    ownerMemo.body = Access::slot(*rb);
                    break;
                }
                if (auto* cc = dynamic_cast<CharacterController*>(comp.get()); cc && cc != &c && Access::slot(*cc)) {
                    ownerMemo.controller = Access::slot(*cc);
                    break;
                }
            }
    }
    if (!s.controller) {
        s.body = ownerMemo.body;
        s.ownerController = ownerMemo.controller;
    }
    buildShape(s);
    s.attached = true;
    updateBounds(s);

    if (s.body && !s.trigger) {
        BodySlot& b = *s.body;
        removeFromWorld(b.proxy);  // its shape is rebuilt before Bullet sees it again
        b.solids.push_back(&s);
        b.dirty = true;
        s.proxy = &b.proxy;
        structureDirty = true;
        return;
    }

    s.ownProxy = std::make_unique<Proxy>();
    Proxy& p = *s.ownProxy;
    p.single = &s;
    p.trigger = s.trigger;
    p.meetsTriggers = s.trigger && c.meetsTriggers;
    p.layer = s.layer;
    if (s.controller) {
        p.kind = ProxyKind::Controller;
        p.controller = p.mobile = true;
        p.owner = &s;
    } else if (s.body || s.ownerController) {
        p.kind = ProxyKind::Follower;
        p.mobile = true;
        p.body = s.body;
        p.owner = s.body ? static_cast<const void*>(s.body) : static_cast<const void*>(s.ownerController);
        if (s.body) s.body->followers.push_back(&s);
    } else {
        p.kind = ProxyKind::Static;
    }
    s.ownObject = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *s.ownObject;
    o.setCollisionShape(s.btShape.get());
    o.setUserPointer(&p);
    int flags = p.kind == ProxyKind::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.forceActivationState(p.kind == ProxyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    o.setWorldTransform(s.world.toBt());
    o.setInterpolationWorldTransform(s.world.toBt());
    p.object = &o;
    s.proxy = &p;
    updateHearing(p);
    addToWorld(p);
}

void PhysicsWorld::Impl::detach(ColliderSlot& s) {
    grid.remove(s.grid);
    if (s.ownProxy) {
        removeFromWorld(*s.ownProxy);
        if (s.body) std::erase(s.body->followers, &s);
        s.ownProxy.reset();
        s.ownObject.reset();
    } else if (s.body) {
        BodySlot& b = *s.body;
        std::erase(b.solids, &s);
        removeFromWorld(b.proxy);  // it still points at this slot's shape until rebuilt
        b.dirty = true;
        structureDirty = true;
    }
    s.body = nullptr;
    s.ownerController = nullptr;
    s.proxy = nullptr;
    s.attached = false;
}

void PhysicsWorld::Impl::reattach(ColliderSlot& s) {
    detach(s);
    if (std::find(pendingAttach.begin(), pendingAttach.end(), &s) == pendingAttach.end()) pendingAttach.push_back(&s);
    structureDirty = true;
}

void PhysicsWorld::Impl::freeCollider(ColliderSlot& s) {
    std::erase(pendingAttach, &s);
    if (s.queued) {
        std::erase(moved.colliders, &s);
        std::erase(moved.waiting, &s);
    }
    if (Transform* t = s.listening()) t->removePoseListener(s);
    size_t i = s.index;
    if (i != colliders.size() - 1) {
        std::swap(colliders[i], colliders.back());
        colliders[i]->index = i;
    }
    colliders.pop_back();
}

// ---- bodies -------------------------------------------------------------------------------

void PhysicsWorld::Impl::rebuildBody(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    removeFromWorld(b.proxy);
    Pose objectPose{t.position(), t.rotation()};
    Pose toObject = objectPose.inverse();
    bool kinematic = rb.isKinematic;
    if (!kinematic)
        for (ColliderSlot* s : b.solids)
            if (s->shape.kind == ColliderShape::Kind::Mesh && !s->shape.convex &&
                !dynamic_cast<btConvexHullShape*>(s->btShape.get()))
                buildShape(*s);  // a moving concave mesh becomes its hull
    for (ColliderSlot* s : b.solids) s->relative = toObject * colliderPose(*s);

    btCollisionShape* shape = &b.empty;
    b.compound.reset();
    if (b.solids.size() == 1) {
        b.frame = b.solids[0]->relative;
        shape = b.solids[0]->btShape.get();
    } else if (b.solids.size() > 1) {
        // The body turns about the volume-weighted centre of its colliders.
        Vec3 com{0};
        float total = 0;
        for (ColliderSlot* s : b.solids) {
            float v = std::max(volumeOf(s->shape), 1e-6f);
            com += s->relative.position * v;
            total += v;
        }
        com /= total;
        b.frame = {com, math::identity()};
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (ColliderSlot* s : b.solids)
            b.compound->addChildShape(Pose{s->relative.position - com, s->relative.rotation}.toBt(), s->btShape.get());
        shape = b.compound.get();
    } else {
        b.frame = {};
    }

    float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-6f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (shape == &b.empty) inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
        else shape->calculateLocalInertia(mass, inertia);
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    btRigidBody& body = *b.body;
    b.layer = rb.gameObject().layer();
    Proxy& p = b.proxy;
    p.kind = ProxyKind::Body;
    p.object = &body;
    p.body = &b;
    p.owner = &b;
    p.mobile = true;
    p.dynamic = !kinematic;
    p.trigger = false;
    p.layer = b.layer;
    body.setUserPointer(&p);
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    btTransform wt = (objectPose * b.frame).toBt();
    body.setWorldTransform(wt);
    body.setInterpolationWorldTransform(wt);
    body.updateInertiaTensor();
    b.mass = rb.mass;
    b.isKinematic = kinematic;
    b.built = true;
    b.velocity = rb.velocity + Vec3(1);  // force the velocities through
    applyBodyFields(b);
    b.version = t.version();
    b.dirty = false;
    p.hearingKey = ~0ull;  // its solids may have changed
    updateHearing(p);
    addToWorld(p);
}

void PhysicsWorld::Impl::applyBodyFields(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setGravity(rb.useGravity ? toBt(owner.gravity()) : btVector3(0, 0, 0));
    body.setDamping(dampingFor(rb.drag, lastDt), dampingFor(rb.angularDrag, lastDt));
    auto free = [&](RigidbodyConstraints f) { return hasFlag(rb.constraints, f) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    if (!rb.isKinematic && (rb.velocity != b.velocity || rb.angularVelocity != b.angularVelocity)) {
        // Frozen axes keep no speed, whatever was written.
        body.setLinearVelocity(toBt(rb.velocity) * body.getLinearFactor());
        body.setAngularVelocity(toBt(rb.angularVelocity) * body.getAngularFactor());
        if (rb.velocity != Vec3(0) || rb.angularVelocity != Vec3(0)) body.activate(true);
    }
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.constraints = rb.constraints;
    b.velocity = rb.velocity;
    b.angularVelocity = rb.angularVelocity;
}

// ---- keeping up with the components -------------------------------------------------------

void PhysicsWorld::Impl::updateProxyBox(const Proxy& p) {
    const btCollisionObject& o = *p.object;
    if (p.inWorld && p.mobile && !p.dynamic) {
        btVector3 mn, mx;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
        updateProxyBox(p, mn, mx);
        return;
    }
    world.updateSingleAabb(p.object);
}

void PhysicsWorld::Impl::updateProxyBox(const Proxy& p, btVector3 mn, btVector3 mx) {
    btCollisionObject& o = *p.object;
    if (p.inWorld && p.mobile && !p.dynamic) {
        // What scripts move (triggers and solids that follow a body or a controller, the
        // controllers, kinematic bodies) keeps a broadphase box kMovingSlack larger than
        // itself, so that Bullet reinserts it, and finds its neighbours again, every few
        // steps of a walk instead of every step (Bullet's own margin is less than a
        // walker's step). A trigger's extra pairs cost one box test each in the near
        // callback (PhysicsContacts.cpp); a solid's are filtered or met by Bullet's narrow
        // phase, which adds no contact for shapes that far apart. Dynamic bodies keep
        // Bullet's boxes, which follow their speed.
        auto* handle = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        mn -= threshold;
        mx += threshold;
        if (!handle->leaf->volume.Contain(btDbvtVolume::FromMM(mn, mx))) {
            const btVector3 slack(kMovingSlack, kMovingSlack, kMovingSlack);
            broadphase.setAabb(handle, mn - slack, mx + slack, &dispatcher);
        }
        // The real box, inside the grown one: what updateSingleAabb would compute again.
        if ((mx - mn).length2() < btScalar(1e12)) {
            broadphase.setAabb(handle, mn, mx, &dispatcher);
            return;
        }
    }
    world.updateSingleAabb(&o);
}

void PhysicsWorld::Impl::syncCollider(ColliderSlot& s, bool fields, bool moved) {
    Collider& c = *s.collider;
    Transform& t = c.transform();
    if (moved) freshen(t);
    if (t.parent() != s.parent) {  // a new parent may mean a new owner
        reattach(s);
        return;
    }
    if (fields) {
        bool trigger = s.controller ? false : c.isTrigger;
        bool reshape = !(c.localShape() == s.local);
        const bool meets = s.ownProxy && s.ownProxy->meetsTriggers != (trigger && c.meetsTriggers);
        if (trigger != s.trigger || reshape || meets) {
            reattach(s);
            return;
        }
        if (s.ownProxy) updateHearing(*s.ownProxy);
        int32_t layer = c.gameObject().layer();
        if (layer != s.layer) {
            s.layer = layer;
            s.grid.layerBit = bitOfLayer(layer);
            if (s.grid.inGrid) grid.update(s.grid);
            if (s.ownProxy) {
                s.ownProxy->layer = layer;
                removeFromWorld(*s.ownProxy);
                addToWorld(*s.ownProxy);
            }
        }
    }
    if (!moved) return;
    if (const uint32_t v = t.version(); v != s.version) s.version = v;
    else return;
    if (glm::abs(t.lossyScale()) != s.scale) {
        reattach(s);
        return;
    }
    s.world = colliderPose(s);
    updateBounds(s);
    if (s.ownProxy) {
        s.ownObject->setWorldTransform(s.world.toBt());
        // The world box just found is the Bullet shape's, but for a controller's (grown by
        // its skin) and a mesh's.
        if (s.controller || s.shape.kind == ColliderShape::Kind::Mesh) updateProxyBox(*s.ownProxy);
        else updateProxyBox(*s.ownProxy, toBt(s.grid.min), toBt(s.grid.max));
    } else if (s.body) {
        const Transform& bt = s.body->rb->transform();
        Pose rel = Pose{bt.position(), bt.rotation()}.inverse() * s.world;
        if (posesDiffer(rel, s.relative)) {
            removeFromWorld(s.body->proxy);
            s.body->dirty = true;
            s.body->poseChanged();  // so that the incremental sync rebuilds it too
        }
    }
}

void PhysicsWorld::Impl::syncBody(BodySlot& b, bool fields) {
    Rigidbody& rb = *b.rb;
    freshen(rb.transform());
    if (!b.dirty && fields && (rb.isKinematic != b.isKinematic || rb.mass != b.mass)) b.dirty = true;
    if (b.dirty) {
        rebuildBody(b);
        return;
    }
    if (fields) {
        if (rb.drag != b.drag || rb.angularDrag != b.angularDrag || rb.useGravity != b.useGravity ||
            rb.constraints != b.constraints || rb.velocity != b.velocity || rb.angularVelocity != b.angularVelocity)
            applyBodyFields(b);
        updateHearing(b.proxy);
        int32_t layer = rb.gameObject().layer();
        if (layer != b.layer) {
            b.layer = b.proxy.layer = layer;
            removeFromWorld(b.proxy);
            addToWorld(b.proxy);
        }
    }
    Transform& t = rb.transform();
    if (t.version() == b.version) return;
    b.version = t.version();
    btTransform wt = (Pose{t.position(), t.rotation()} * b.frame).toBt();
    b.body->setWorldTransform(wt);
    if (!b.isKinematic) {
        // A script moved a dynamic body: a teleport, velocity kept.
        b.body->setInterpolationWorldTransform(wt);
        b.body->activate(true);
    } else if (!Access::pending(rb).kinematicMove) {
        // Bullet derives a kinematic body's velocity from where it was at the last step
        // (its interpolation pose) to where it is now; a transform write is a teleport, so
        // the two are made the same and the jump never becomes speed.
        b.body->setInterpolationWorldTransform(wt);
    }
    if (b.proxy.inWorld) updateProxyBox(b.proxy);
}

void PhysicsWorld::Impl::clearMoved() {
    for (ColliderSlot* s : moved.colliders) s->queued = false;
    for (ColliderSlot* s : moved.waiting) s->queued = false;
    moved.waiting.clear();
    for (BodySlot* b : moved.bodies) b->queued = false;
    moved.colliders.clear();
    moved.bodies.clear();
}

void PhysicsWorld::Impl::sync(bool fields) {
    bool everything = fields || structureDirty;
    if (owner.layers().version() != layersVersion || refilterPairs) {
        layersVersion = owner.layers().version();
        refilterPairs = false;
        // The collision matrix or a filter setting changed: every pair must pass the
        // filter again.
        for (auto& s : colliders)
            if (s->ownProxy && s->ownProxy->inWorld) world.refreshBroadphaseProxy(s->ownObject.get());
        for (auto& b : bodies)
            if (b->proxy.inWorld) world.refreshBroadphaseProxy(b->body.get());
    }
    auto attachPending = [&] {
        while (!pendingAttach.empty()) {
            std::vector<ColliderSlot*> list;
            list.swap(pendingAttach);
            ownerMemo = {};
            for (ColliderSlot* s : list)
                if (!s->attached) attach(*s);
        }
    };
    attachPending();
    if (everything) {
        // A slot off the moved list has not moved since its pose was last read (its
        // listener hears the first move after a read): only its fields need a look.
        for (size_t i = 0; i < colliders.size(); ++i) syncCollider(*colliders[i], fields, colliders[i]->queued);
        attachPending();
        for (auto& b : bodies) syncBody(*b, fields);
        clearMoved();
    } else {
        // Only what moved. Each list is swapped out before its pass: nothing a sync does
        // moves a transform, but a collider's pass may queue its body for a rebuild.
        movedColliderScratch.swap(moved.colliders);
        movedColliderScratch.insert(movedColliderScratch.end(), moved.waiting.begin(), moved.waiting.end());
        moved.waiting.clear();
        for (ColliderSlot* s : movedColliderScratch) s->queued = false;
        for (ColliderSlot* s : movedColliderScratch) syncCollider(*s, false, true);
        movedColliderScratch.clear();
        attachPending();
        syncMovedBodies();
    }
    structureDirty = false;
}

void PhysicsWorld::Impl::ensureSynced(bool seesTriggers) {
    if (seesTriggers || structureDirty || refilterPairs || owner.layers().version() != layersVersion) {
        ensureSynced();
        return;
    }
    // Triggers with a slot of their own wait; a body's solid may rebuild its body.
    movedColliderScratch.swap(moved.colliders);
    for (ColliderSlot* s : movedColliderScratch) {
        if (s->attached && s->ownProxy && s->trigger) {
            moved.waiting.push_back(s);  // still queued
        } else {
            s->queued = false;
            syncCollider(*s, false, true);
        }
    }
    movedColliderScratch.clear();
    if (structureDirty) {  // a collider's pass reattached it: the whole way
        sync(false);
        return;
    }
    syncMovedBodies();  // bodies are few, and every query may meet their solids
}

void PhysicsWorld::Impl::syncMovedBodies() {
    // Swapped out before the pass, as the colliders' list is.
    movedBodyScratch.swap(moved.bodies);
    for (BodySlot* b : movedBodyScratch) b->queued = false;
    for (BodySlot* b : movedBodyScratch) syncBody(*b, false);
    movedBodyScratch.clear();
}

void PhysicsWorld::Impl::applyPendingForces() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        auto& p = Access::pending(*b.rb);
        if (b.body && b.proxy.inWorld && !b.isKinematic) {
            btRigidBody& body = *b.body;
            Vec3 force = p.force + p.acceleration * b.rb->mass;
            bool any = false;
            if (force != Vec3(0)) body.applyCentralForce(toBt(force)), any = true;
            if (p.impulse != Vec3(0)) body.applyCentralImpulse(toBt(p.impulse)), any = true;
            if (p.velocityChange != Vec3(0))
                body.setLinearVelocity(body.getLinearVelocity() + toBt(p.velocityChange) * body.getLinearFactor()), any = true;
            if (p.torque != Vec3(0)) body.applyTorque(toBt(p.torque)), any = true;
            if (p.angularImpulse != Vec3(0)) body.applyTorqueImpulse(toBt(p.angularImpulse)), any = true;
            Vec3 spin = p.angularVelocityChange + p.angularAcceleration * lastDt;
            if (spin != Vec3(0))
                body.setAngularVelocity(body.getAngularVelocity() + toBt(spin) * body.getAngularFactor()), any = true;
            if (any) body.activate(true);
            else if (p.sleep) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.setActivationState(ISLAND_SLEEPING);
            }
        }
        p = {};
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (!b.body || !b.proxy.inWorld) continue;
        Rigidbody& rb = *b.rb;
        if (!b.isKinematic && b.body->isActive()) {
            Pose objectPose = Pose::from(b.body->getWorldTransform()) * b.frame.inverse();
            Transform& t = rb.transform();
            t.setPositionAndRotation(objectPose.position, glm::normalize(objectPose.rotation));
            b.version = t.version();
        }
        rb.velocity = b.velocity = toGl(b.body->getLinearVelocity());
        rb.angularVelocity = b.angularVelocity = toGl(b.body->getAngularVelocity());
    }
}

}  // namespace engine
