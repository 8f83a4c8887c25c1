// PhysicsWorld::Impl: the character controller's move. The capsule is swept through the
// world in three passes, the way a walking character moves: up by the step height, along
// the ground sliding at walls, and down again onto whatever it now stands over.
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
using namespace physics_detail;

namespace {

/// The candidate boxes reach this far past the capsule's (world units): the grid holds
/// exact boxes, Bullet's tests count a touch a hair away.
const btVector3 kSlack(0.01f, 0.01f, 0.01f);

bool blocks(const Proxy* self, const LayerCollisionMatrix& layers, int32_t layer, const Proxy* p) {
    if (!p || p == self || p->trigger) return false;
    if (p->owner && p->owner == self->owner) return false;
    if (p->kind == ProxyKind::Body && p->body->solids.empty()) return false;
    return layers.collides(layer, p->layer);
}

/// The nearest surface a sweep meets; the candidates are chosen by `blocks`.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    btVector3 dir;
    SweepCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), dir((to - from).normalized()) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the capsule only grazes or moves away from does not stop it.
        if (n.dot(dir) >= -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

/// The deepest point the capsule sinks into a candidate, and the push out of it.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;
    explicit PenetrationCallback(const btCollisionObject* p) : probe(p) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // Bullet's normal points from object 1 toward object 0.
            push = (w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
        }
        return 0;
    }
};

/// The capsule's sweep against a box, capsule or sphere, worked out exactly (ShapeGeometry)
/// instead of by Bullet's general convex cast, which costs some ten times more and is
/// most of what a walk over a floor among walls, crates and guards spends. Bullet's box is
/// its core rounded by its margin, so the core is swept by the capsule grown by that
/// margin: the same surface. False when the object is left to Bullet (another shape, or
/// a case the exact sweep does not settle).
bool sweepExactly(const btCapsuleShape& capsule, Vec3 from, Vec3 motion, const btCollisionObject& o,
                  btCollisionWorld::ClosestConvexResultCallback& cb) {
    ObjectCore target;
    if (!coreOf(o, target)) return false;
    const Vec3 half(0, capsule.getHalfHeight(), 0);
    const Vec3 a = from - half, b = from + half;
    const float radius = capsule.getRadius() + target.core.radius;
    float fraction;
    Vec3 normal, point;
    std::optional<bool> hit =
        target.core.box
            ? capsuleSweepsBox(*target.core.box, a, b, radius, motion, fraction, normal, point)
            : capsuleSweepsSegment(a, b, radius, motion, target.core.a, target.core.b, fraction, normal, point);
    if (!hit) return false;
    if (*hit && fraction < cb.m_closestHitFraction) {
        btCollisionWorld::LocalConvexResult r(&o, nullptr, toBt(normal), toBt(point + normal * target.core.radius),
                                              fraction);
        cb.addSingleResult(r, true);
    }
    return true;
}

}  // namespace

CollisionFlags PhysicsWorld::Impl::moveController(CharacterController& cc, Vec3 motion) {
    ColliderSlot* s = Access::slot(cc);
    auto& st = Access::state(cc);
    Transform& t = cc.transform();
    float dt = engine.time().deltaTime;
    if (!s) {
        t.setPosition(t.position() + motion);
        st = {false, CollisionFlags::None, dt > 0 ? motion / dt : Vec3(0), st.fallSpeed};
        return CollisionFlags::None;
    }
    ensureSynced(false);  // the walk meets no triggers
    if (!s->attached || !s->sweepShape) return CollisionFlags::None;
    if (glm::length(motion) < cc.minMoveDistance) return st.flags;

    const Proxy* self = s->proxy;
    int32_t layer = cc.gameObject().layer();
    float skin = std::max(cc.skinWidth, 1e-4f);
    float walkable = std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad) - 1e-4f;
    btCapsuleShape& capsule = *s->sweepShape;
    LayerCollisionMatrix& matrix = owner.layers();

    struct Sweep {
        bool hit = false;
        float moved = 0;
        Vec3 normal{0};
        Vec3 point{0};
    };
    // What may block the capsule within a box: found in the query grid, which passes over
    // colliders on layers this one goes through (a crowd of guards) without looking at
    // them, where Bullet's broadphase would walk to each; every Bullet object once.
    const uint32_t blockingLayers = matrix.maskOf(layer);
    auto blockers = [&](const btVector3& mn, const btVector3& mx, auto&& visit) {
        const uint64_t stamp = ++queryStamp;
        grid.box(toGl(mn), toGl(mx), blockingLayers, false, [&](GridEntry& e) {
            Proxy* p = static_cast<ColliderSlot*>(e.owner)->proxy;
            if (!p || !p->inWorld || p->queryStamp == stamp) return;
            p->queryStamp = stamp;
            if (blocks(self, matrix, layer, p)) visit(*p->object);
        });
    };
    // Casts a skin further than asked, so that a surface within the skin counts as hit.
    auto sweep = [&](Vec3 from, Vec3 delta) {
        Sweep r;
        float len = glm::length(delta);
        if (len < 1e-7f) return r;
        Vec3 dir = delta / len;
        float cast = len + skin;
        btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(from + dir * cast));
        SweepCallback cb(a.getOrigin(), b.getOrigin());
        btVector3 mn, mx, mn2, mx2;
        capsule.getAabb(a, mn, mx);
        capsule.getAabb(b, mn2, mx2);
        mn.setMin(mn2);
        mx.setMax(mx2);
        blockers(mn - kSlack, mx + kSlack, [&](btCollisionObject& o) {
            if (cb.m_closestHitFraction > 0 && !sweepExactly(capsule, from, dir * cast, o, cb))
                btCollisionWorld::objectQuerySingle(&capsule, a, b, &o, o.getCollisionShape(), o.getWorldTransform(), cb, 0);
        });
        r.moved = len;
        if (!cb.hasHit()) return r;
        r.hit = true;
        r.moved = std::clamp(cb.m_closestHitFraction * cast - skin, 0.0f, len);
        r.normal = glm::normalize(toGl(cb.m_hitNormalWorld));
        r.point = toGl(cb.m_hitPointWorld);
        return r;
    };

    Vec3 start = s->world.position;
    Vec3 pos = start;
    // Out of anything the capsule was pushed into (a door closing on it, a teleport).
    queryObject.setCollisionShape(&capsule);
    for (int i = 0; i < 4; ++i) {
        queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
        PenetrationCallback cb(&queryObject);
        btVector3 mn, mx;
        capsule.getAabb(queryObject.getWorldTransform(), mn, mx);
        blockers(mn - kSlack, mx + kSlack, [&](btCollisionObject& o) { world.contactPairTest(&queryObject, &o, cb); });
        if (cb.deepest <= 1e-4f) break;
        pos += toGl(cb.push) * 1.01f;
    }

    CollisionFlags flags = CollisionFlags::None;
    Vec3 horizontal(motion.x, 0, motion.z);
    float stepUp = st.grounded && glm::length(horizontal) > 1e-6f ? std::max(cc.stepOffset, 0.0f) : 0.0f;

    // 1. up: the step height, plus any upward part of the move
    float climbed = 0;
    float up = stepUp + std::max(motion.y, 0.0f);
    if (up > 0) {
        Sweep r = sweep(pos, {0, up, 0});
        climbed = r.moved;
        pos.y += climbed;
        if (r.hit && motion.y > 0) flags = flags | CollisionFlags::Above;
    }

    // 2. along: slide at walls, climb walkable slopes
    Vec3 remaining = horizontal;
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
        float len = glm::length(remaining);
        Vec3 dir = remaining / len;
        Sweep r = sweep(pos, remaining);
        pos += dir * r.moved;
        if (!r.hit) break;
        Vec3 left = dir * (len - r.moved);
        if (r.normal.y >= walkable) {
            left -= r.normal * glm::dot(left, r.normal);
        } else {
            flags = flags | CollisionFlags::Sides;
            Vec3 n(r.normal.x, 0, r.normal.z);
            if (glm::length(n) < 1e-5f) break;
            n = glm::normalize(n);
            left -= n * glm::dot(left, n);
            left.y = 0;
        }
        remaining = left;
    }

    // 3. down: undo the step height, then the downward part of the move
    float down = std::min(climbed, stepUp) + std::max(-motion.y, 0.0f);
    float bottom = start.y - s->shape.halfSegment - s->shape.radius;
    if (down > 0) {
        Sweep r = sweep(pos, {0, -down, 0});
        pos.y -= r.moved;
        if (r.hit) {
            // Coming down on the edge of a ledge gives a slanted contact normal; what
            // counts is the surface beside the edge, away from the capsule's axis.
            bool onLedge = false;
            if (r.normal.y < walkable && stepUp > 0 && r.point.y <= bottom + stepUp + 1e-3f) {
                Vec3 away(r.point.x - pos.x, 0, r.point.z - pos.z);
                if (glm::length(away) > 1e-5f) {
                    Vec3 probe = r.point + glm::normalize(away) * 0.02f + Vec3(0, 0.05f, 0);
                    RaycastHit ground;
                    onLedge = owner.raycast(probe, {0, -1, 0}, 0.1f, static_cast<int32_t>(matrix.maskOf(layer)),
                                            QueryTriggerInteraction::Ignore, &ground) &&
                              ground.normal.y >= walkable && ground.collider != &cc;
                }
            }
            if (r.normal.y >= walkable || onLedge) {
                flags = flags | CollisionFlags::Below;
            } else {
                // Too steep to stand on: slide down along it with what is left.
                flags = flags | CollisionFlags::Sides;
                Vec3 left(0, -(down - r.moved), 0);
                left -= r.normal * glm::dot(left, r.normal);
                Sweep slide = sweep(pos, left);
                if (glm::length(left) > 1e-6f) pos += glm::normalize(left) * slide.moved;
                if (slide.hit && slide.normal.y >= walkable) flags = flags | CollisionFlags::Below;
            }
        }
    }

    t.setPosition(pos - s->shape.offset);
    s->version = t.version();
    s->world = colliderPose(*s);
    updateBounds(*s);
    s->ownObject->setWorldTransform(s->world.toBt());
    updateProxyBox(*s->ownProxy);
    st.flags = flags;
    st.grounded = hasFlag(flags, CollisionFlags::Below);
    st.velocity = dt > 0 ? (pos - start) / dt : Vec3(0);
    return flags;
}

}  // namespace engine
