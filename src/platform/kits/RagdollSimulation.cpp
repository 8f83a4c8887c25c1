#include "platform/kits/RagdollSimulation.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {
btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat gl(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Below these (world units per second, radians per second) a part counts as still; a body
// still for kRestTime seconds is put to sleep whole, so it lies there instead of creeping.
// (Our own rule: Bullet's sleep timer is a process-wide setting shared with the level.)
constexpr float kStillSpeed = 0.2f, kStillSpin = 0.5f, kRestTime = 0.3f;
// A part that turns faster than kStillSpin but only rocks to and fro (an arm caught between
// the floor and its joint's limit) still counts as still while it stays within the turn it
// could make at kStillSpin in kRestTime of where it was when the rest began (the rest may
// begin while it rocks: it ends as soon as a part turns further).
constexpr float kRestTurn = kStillSpin * kRestTime;
// A part slower than these (world units and radians per second, both) has its speed cut
// to kSlowFactor of itself on every sub-step.
constexpr float kSlowSpeed = kStillSpeed, kSlowSpin = 2 * kStillSpin, kSlowFactor = 0.02f;
// No part moves faster than this (world units and radians per second): a falling body
// stays well below it, a part pushed out of a wall it started in would not.
constexpr float kMaxSpeed = 12, kMaxSpin = 25;
// A solid whose top is no higher than this above the ground plane is the floor.
constexpr float kFloorTolerance = 0.05f;
// The most level solids one body takes into its world.
constexpr int kMaxSolids = 24;

// The hands, the feet and the head ride on the bone above them, as one body with it. A light
// hand or foot on a heavy limb (or the little neck between chest and head) is a stiff link
// that whirls at its joint's limit while the body falls and keeps it rocking once down, for
// a turn at the wrist, the ankle or the nape that a lying body hardly shows; and each body
// less is a joint less to solve on every sub-step.
bool ridesOnParent(HumanBodyBones b) {
    return b == HumanBodyBones::LeftHand || b == HumanBodyBones::RightHand || b == HumanBodyBones::LeftFoot ||
           b == HumanBodyBones::RightFoot || b == HumanBodyBones::Head;
}

bool isHinge(HumanBodyBones b) {
    return b == HumanBodyBones::LeftLowerLeg || b == HumanBodyBones::RightLowerLeg || b == HumanBodyBones::LeftLowerArm ||
           b == HumanBodyBones::RightLowerArm;
}

// What every limp body's world can share: the collision configuration (its pools of
// contact manifolds and pair algorithms) and the solver (scratch arrays it refills on every
// solve). A configuration of its own per body would clear megabytes of default-sized pools
// each time a guard falls; these pools are sized for a few bodies at once and fall back to
// the heap beyond that. One set per thread: worlds on one thread never step at once.
struct SharedRagdollWorld {
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }
    btDefaultCollisionConfiguration config{poolSizes()};
    btSequentialImpulseConstraintSolver solver;

    /// The set the bodies alive on this thread use, made for the first and freed with the last.
    static std::shared_ptr<SharedRagdollWorld> get() {
        thread_local std::weak_ptr<SharedRagdollWorld> current;
        std::shared_ptr<SharedRagdollWorld> shared = current.lock();
        if (!shared) current = shared = std::make_shared<SharedRagdollWorld>();
        return shared;
    }
};
}  // namespace

struct RagdollSimulation::Impl {
    std::shared_ptr<SharedRagdollWorld> shared = SharedRagdollWorld::get();
    btCollisionDispatcher dispatcher{&shared->config};
    btDbvtBroadphase broadphase;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &shared->solver, &shared->config};
    btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
    std::unique_ptr<btRigidBody> ground;
    struct Part {
        HumanBodyBones bone = HumanBodyBones::Count;
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btRigidBody> body;
        btTransform bodyInBone;  ///< the box's pose in the bone's frame (its hit box centre, or the riders')
        btQuaternion restRotation = btQuaternion::getIdentity();  ///< its rotation when the body's rest began
    };
    /// A joint's anchor in each of its two bodies (for measuring how far it is pulled apart).
    struct Anchor {
        const btRigidBody* a = nullptr;
        const btRigidBody* b = nullptr;
        btVector3 inA{0, 0, 0}, inB{0, 0, 0};
    };
    std::vector<Anchor> anchors;
    std::vector<Part> parts;
    std::array<int, kHumanBoneCount> index{};
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    struct Solid {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
    };
    std::vector<Solid> solids;
    float stillFor = 0;  ///< seconds every part has been slower than the rest thresholds
    float groundY = 0;   ///< height of the ground plane
    bool asleep = false;

    ~Impl() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& p : parts) world.removeRigidBody(p.body.get());
        for (auto& o : solids) world.removeRigidBody(o.body.get());
        if (ground) world.removeRigidBody(ground.get());
    }
};

RagdollSimulation::RagdollSimulation(const HumanoidBody& body, float groundY, Vec3 push) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    // Ten solver passes a sub-step: with the rest rule above a body settles as soon as
    // with twenty (and as well: nothing sinks, nothing is flung), at half the cost.
    m.world.getSolverInfo().m_numIterations = 10;
    m.world.getSolverInfo().m_erp = 0.2f;
    // Penetrations are corrected within the velocities (capped below): with the separate
    // position pass the joints and the contacts keep undoing each other and the body never
    // comes to rest.
    m.world.getSolverInfo().m_splitImpulse = false;
    m.world.setInternalTickCallback(
        [](btDynamicsWorld* w, btScalar) {
            auto* parts = static_cast<std::vector<Impl::Part>*>(w->getWorldUserInfo());
            for (Impl::Part& p : *parts) {
                btVector3 v = p.body->getLinearVelocity(), a = p.body->getAngularVelocity();
                if (v.length2() > kMaxSpeed * kMaxSpeed) p.body->setLinearVelocity(v.normalized() * kMaxSpeed);
                if (a.length2() > kMaxSpin * kMaxSpin) p.body->setAngularVelocity(a.normalized() * kMaxSpin);
            }
        },
        &m.parts);
    m.groundY = groundY;
    btTransform groundPose(btQuaternion::getIdentity(), btVector3(0, groundY, 0));
    btRigidBody::btRigidBodyConstructionInfo gi(0, nullptr, &m.groundShape);
    gi.m_startWorldTransform = groundPose;
    gi.m_friction = 0.9f;
    m.ground = std::make_unique<btRigidBody>(gi);
    m.world.addRigidBody(m.ground.get());
    m.index.fill(-1);

    // The box of each bone (its hit box), in the bone's frame.
    auto boneBox = [&](HumanBodyBones b, Vec3& size) {
        Vec3 centre(0);
        size = Vec3(0.1f);
        if (auto* box = body.GetBoneTransform(b)->gameObject().getComponent<BoxCollider>()) {
            size = box->size;
            centre = box->center;
        }
        size = glm::max(size, Vec3(0.04f));
        return btTransform(btQuaternion::getIdentity(), bt(centre));
    };
    // About 1000 kg per cubic metre, no box lighter than 1 kg: light ends on heavy limbs
    // make stiff chains that the solver shakes.
    auto boxMass = [](Vec3 size) { return std::max(1.0f, size.x * size.y * size.z * 1000.0f); };
    auto boneAt = [&](HumanBodyBones b) {
        Transform* t = body.GetBoneTransform(b);
        return btTransform(bt(t->rotation()), bt(t->position()));
    };

    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto b = static_cast<HumanBodyBones>(i);
        if (!body.GetBoneTransform(b)) continue;
        HumanBodyBones parentBone = HumanoidBody::parentOf(b);
        if (ridesOnParent(b) && parentBone != HumanBodyBones::Count && body.GetBoneTransform(parentBone)) continue;
        // The bone that rides on this one, if the skeleton has it.
        HumanBodyBones rider = HumanBodyBones::Count;
        for (int k = i + 1; k < kHumanBoneCount; ++k)
            if (auto r = static_cast<HumanBodyBones>(k); HumanoidBody::parentOf(r) == b && ridesOnParent(r) && body.GetBoneTransform(r))
                rider = r;
        Impl::Part p;
        p.bone = b;
        Vec3 size;
        btTransform boxInBone = boneBox(b, size);
        float mass = boxMass(size);
        float radius = std::min({size.x, size.y, size.z}) * 0.5f;
        if (rider != HumanBodyBones::Count) {
            // One box round both, in this bone's frame. A foot stands across the shin: the
            // shin's box only grows down to the sole, or the whole shin would lie on the toes.
            Vec3 riderSize;
            btTransform riderInBone = boneAt(b).inverse() * boneAt(rider) * boneBox(rider, riderSize);
            btVector3 lo = boxInBone.getOrigin() - bt(size * 0.5f), hi = boxInBone.getOrigin() + bt(size * 0.5f);
            btVector3 rlo(1e30f, 1e30f, 1e30f), rhi(-1e30f, -1e30f, -1e30f);
            for (int c = 0; c < 8; ++c) {
                btVector3 corner((c & 1 ? 0.5f : -0.5f) * riderSize.x, (c & 2 ? 0.5f : -0.5f) * riderSize.y,
                                 (c & 4 ? 0.5f : -0.5f) * riderSize.z);
                btVector3 at = riderInBone * corner;
                rlo.setMin(at);
                rhi.setMax(at);
            }
            bool foot = rider == HumanBodyBones::LeftFoot || rider == HumanBodyBones::RightFoot;
            if (foot) {
                lo.setY(std::min(lo.y(), rlo.y()));
                hi.setY(std::max(hi.y(), rhi.y()));
            } else {
                lo.setMin(rlo);
                hi.setMax(rhi);
            }
            mass += boxMass(riderSize);
            size = gl(hi - lo);
            boxInBone = btTransform(btQuaternion::getIdentity(), (lo + hi) * 0.5f);
        }
        p.box = std::make_unique<btBoxShape>(bt(size * 0.5f));
        p.bodyInBone = boxInBone;
        btVector3 inertia;
        p.box->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, p.box.get(), inertia);
        ci.m_startWorldTransform = boneAt(b) * p.bodyInBone;
        ci.m_linearDamping = 0.1f;
        ci.m_angularDamping = 0.85f;
        ci.m_friction = 0.8f;
        // A part that has all but stopped is stopped: what is left at that speed is the
        // solver's noise (contacts and joints trading impulses), which would keep a lying
        // body trembling and awake. Gravity still pulls it down every sub-step.
        ci.m_additionalDamping = true;
        ci.m_additionalDampingFactor = kSlowFactor;
        ci.m_additionalLinearDampingThresholdSqr = kSlowSpeed * kSlowSpeed;
        ci.m_additionalAngularDampingThresholdSqr = kSlowSpin * kSlowSpin;
        ci.m_linearSleepingThreshold = kStillSpeed;
        ci.m_angularSleepingThreshold = kStillSpin;
        p.body = std::make_unique<btRigidBody>(ci);
        p.body->setDeactivationTime(0);
        // No gyroscopic term: the parts are damped and capped anyway, and it is a solve of
        // its own for every part on every sub-step.
        p.body->setFlags(0);
        // Fast limbs against a thin floor: sweep them rather than let them pass through.
        p.body->setCcdMotionThreshold(radius);
        p.body->setCcdSweptSphereRadius(radius * 0.8f);
        if (b == HumanBodyBones::Chest || b == HumanBodyBones::Spine) p.body->setLinearVelocity(bt(push));
        m.index[static_cast<size_t>(i)] = static_cast<int>(m.parts.size());
        if (rider != HumanBodyBones::Count) m.index[static_cast<size_t>(rider)] = static_cast<int>(m.parts.size());
        m.world.addRigidBody(p.body.get());
        m.parts.push_back(std::move(p));
    }

    for (const Impl::Part& p : m.parts) {
        HumanBodyBones parentBone = HumanoidBody::parentOf(p.bone);
        if (parentBone == HumanBodyBones::Count) continue;
        int pi = m.index[static_cast<size_t>(parentBone)];
        if (pi < 0) continue;
        Impl::Part& parent = m.parts[static_cast<size_t>(pi)];
        Transform* t = body.GetBoneTransform(p.bone);
        // The joint sits at the child bone's origin, in both bodies' frames.
        btTransform jointWorld(bt(t->rotation()), bt(t->position()));
        btTransform inChild = p.body->getWorldTransform().inverse() * jointWorld;
        btTransform inParent = parent.body->getWorldTransform().inverse() * jointWorld;
        std::unique_ptr<btTypedConstraint> joint;
        if (isHinge(p.bone)) {
            // Knees and elbows bend about the bone's own x axis, one way only.
            btQuaternion turn(btVector3(0, 1, 0), SIMD_HALF_PI);  // hinge axis z -> x
            btTransform a = inParent, c = inChild;
            a.setRotation(a.getRotation() * turn);
            c.setRotation(c.getRotation() * turn);
            auto h = std::make_unique<btHingeConstraint>(*parent.body, *p.body, a, c);
            bool knee = p.bone == HumanBodyBones::LeftLowerLeg || p.bone == HumanBodyBones::RightLowerLeg;
            h->setLimit(knee ? 0.0f : -2.4f, knee ? 2.4f : 0.0f, 0.9f, 0.3f, 1.0f);
            joint = std::move(h);
        } else {
            // Cone-twist frames twist about their x axis: point x along the bone (down).
            btQuaternion alongBone(btVector3(0, 0, 1), -SIMD_HALF_PI);
            btTransform a = inParent, c = inChild;
            a.setRotation(a.getRotation() * alongBone);
            c.setRotation(c.getRotation() * alongBone);
            auto ct = std::make_unique<btConeTwistConstraint>(*parent.body, *p.body, a, c);
            bool shoulder = p.bone == HumanBodyBones::LeftUpperArm || p.bone == HumanBodyBones::RightUpperArm;
            bool hip = p.bone == HumanBodyBones::LeftUpperLeg || p.bone == HumanBodyBones::RightUpperLeg;
            float swing = shoulder ? 1.4f : hip ? 1.0f : 0.5f;
            ct->setLimit(swing, swing, shoulder ? 0.8f : 0.3f, 0.9f, 0.3f, 1.0f);
            joint = std::move(ct);
        }
        m.world.addConstraint(joint.get(), true);  // the two bodies of a joint do not collide
        m.joints.push_back(std::move(joint));
        m.anchors.push_back({parent.body.get(), p.body.get(), inParent.getOrigin(), inChild.getOrigin()});
    }
}

RagdollSimulation::~RagdollSimulation() = default;

int RagdollSimulation::addSolidsAround(Vec3 centre, float radius, const GameObject& self) {
    std::vector<Collider*> found;
    Physics::OverlapSphere(centre, radius, found, Physics::kAllLayers, QueryTriggerInteraction::Ignore);
    int added = 0;
    for (const Collider* c : found) {
        if (added >= kMaxSolids) break;
        const GameObject& g = c->gameObject();
        if (c->isTrigger || &g == &self || g.transform().isChildOf(self.transform())) continue;
        // What moves is not a wall: a body (a guard's capsule, a crate that falls), the
        // player's controller and whatever rides on it.
        if (c->attachedRigidbody() || g.getComponentInParent<CharacterController>()) continue;
        addSolid(*c);
        ++added;
    }
    return added;
}

void RagdollSimulation::addSolid(const Collider& solid) {
    Impl& m = *impl_;
    // The floor the body lies on is the ground plane already; a second surface there only
    // doubles the contacts.
    Vec3 low, high;
    solid.worldBounds(low, high);
    if (high.y <= m.groundY + kFloorTolerance) return;
    Impl::Solid o;
    btTransform pose = btTransform::getIdentity();
    const Transform& t = solid.transform();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&solid)) {
        // Boxes (most walls) as boxes: their contacts are the steadiest.
        Vec3 scale = glm::abs(t.lossyScale());
        o.shape = std::make_unique<btBoxShape>(bt(glm::max(box->size * scale * 0.5f, Vec3(0.01f))));
        pose = btTransform(bt(t.rotation()), bt(t.position() + t.rotation() * (box->center * t.lossyScale())));
    } else {
        // Anything else as the convex hull of its surface: exact for spheres, capsules and
        // cylinders, the outline of the rest.
        std::vector<Vec3> vertices;
        std::vector<int32_t> indices;
        solid.appendWorldTriangles(vertices, indices);
        if (vertices.size() < 4) return;
        auto hull = std::make_unique<btConvexHullShape>(&vertices[0].x, static_cast<int>(vertices.size()), sizeof(Vec3));
        hull->optimizeConvexHull();
        o.shape = std::move(hull);
    }
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, o.shape.get());
    ci.m_startWorldTransform = pose;
    ci.m_friction = 0.8f;
    o.body = std::make_unique<btRigidBody>(ci);
    m.world.addRigidBody(o.body.get());
    // A part that already reaches into the solid when the body falls (an arm through a
    // thin wall, a foot in the floor) passes it: pushing it out against its joints would
    // shake the whole body. The rest of the body meets it.
    struct Overlap : btCollisionWorld::ContactResultCallback {
        bool found = false;
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (p.getDistance() < 0) found = true;
            return 0;
        }
    };
    for (Impl::Part& part : m.parts) {
        Overlap overlap;
        m.world.contactPairTest(part.body.get(), o.body.get(), overlap);
        if (overlap.found) part.body->setIgnoreCollisionCheck(o.body.get(), true);
    }
    m.solids.push_back(std::move(o));
}

void RagdollSimulation::step(float dt) {
    Impl& m = *impl_;
    if (dt <= 0 || m.asleep) return;
    m.world.stepSimulation(dt, 8, 1.0f / 120);
    bool still = true;
    for (const Impl::Part& p : m.parts) {
        const btRigidBody& b = *p.body;
        if (b.getLinearVelocity().length() > kStillSpeed ||
            (b.getAngularVelocity().length() > kStillSpin && m.stillFor > 0 &&
             b.getWorldTransform().getRotation().angleShortestPath(p.restRotation) > kRestTurn)) {
            still = false;
            break;
        }
    }
    if (still && m.stillFor == 0)
        for (Impl::Part& p : m.parts) p.restRotation = p.body->getWorldTransform().getRotation();
    m.stillFor = still ? m.stillFor + dt : 0;
    if (m.stillFor < kRestTime) return;
    m.asleep = true;
    for (Impl::Part& p : m.parts) {
        p.body->setLinearVelocity(btVector3(0, 0, 0));
        p.body->setAngularVelocity(btVector3(0, 0, 0));
        p.body->setActivationState(ISLAND_SLEEPING);
    }
}

void RagdollSimulation::writeBack(const HumanoidBody& body) const {
    // Parents first (the part list follows the bone order, parents before children), so a
    // child's world pose is set against its parent's new one. A hand, a foot or the head
    // keeps its pose on the bone it rides on.
    for (const Impl::Part& p : impl_->parts) {
        Transform* t = body.GetBoneTransform(p.bone);
        if (!t) continue;
        btTransform bonePose = p.body->getWorldTransform() * p.bodyInBone.inverse();
        if (p.bone == HumanBodyBones::Hips) t->setPositionAndRotation(gl(bonePose.getOrigin()), gl(bonePose.getRotation()));
        else t->setRotation(gl(bonePose.getRotation()));
    }
}

bool RagdollSimulation::asleep() const { return impl_->asleep; }

int RagdollSimulation::bodyCount() const { return static_cast<int>(impl_->parts.size()); }

void RagdollSimulation::partCentres(std::vector<Vec3>& out) const {
    out.clear();
    for (const Impl::Part& p : impl_->parts) out.push_back(gl(p.body->getWorldTransform().getOrigin()));
}

float RagdollSimulation::fastestSpeed() const {
    float fastest = 0;
    for (const Impl::Part& p : impl_->parts) fastest = std::max(fastest, p.body->getLinearVelocity().length());
    return fastest;
}

float RagdollSimulation::lowestPoint() const {
    float lowest = 1e30f;
    for (const Impl::Part& p : impl_->parts) {
        const btTransform& t = p.body->getWorldTransform();
        btVector3 he = p.box->getHalfExtentsWithMargin();
        const btMatrix3x3& r = t.getBasis();
        float reach = std::abs(r[1][0]) * he.x() + std::abs(r[1][1]) * he.y() + std::abs(r[1][2]) * he.z();
        lowest = std::min(lowest, t.getOrigin().y() - reach);
    }
    return lowest;
}

float RagdollSimulation::widestJointGap() const {
    float widest = 0;
    for (const Impl::Anchor& j : impl_->anchors)
        widest = std::max(widest, (j.a->getWorldTransform() * j.inA - j.b->getWorldTransform() * j.inB).length());
    return widest;
}

}  // namespace engine
