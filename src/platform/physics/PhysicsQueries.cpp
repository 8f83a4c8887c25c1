// PhysicsWorld: ray casts, sphere casts and overlaps. The query grid finds the candidates
// of rays and short sphere casts, Bullet's broadphase those of long casts and overlaps;
// primitives are then tested exactly (ShapeGeometry), meshes by Bullet.
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/GameObject.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {
using namespace physics_detail;

namespace {

// Keeps the far end of a cast finite. With an infinite distance, a direction such as (0, 0, 1)
// would give 0 * infinity, which is NaN, in the x and y of `origin + d * reach`.
constexpr float kLongest = 1e6f;  ///< "unlimited" rays stop here
/// The broadphase culls boxes that start exactly at the ray's end; reach a little further
/// there and let the exact test decide.
constexpr float kCullSlack = 1e-3f;

/// Calls `test` for every collider slot in a broadphase candidate.
template <class F>
void forSlots(const btBroadphaseProxy* bp, F&& test) {
    auto* p = static_cast<Proxy*>(static_cast<btCollisionObject*>(bp->m_clientObject)->getUserPointer());
    if (!p) return;
    if (p->kind == ProxyKind::Body) {
        for (ColliderSlot* s : p->body->solids) test(*s);
    } else if (p->single) {
        test(*p->single);
    }
}

// `dir` must be of unit length, so that the ray parameter Bullet compares with `m_lambda_max` is a
// distance in world units. The callback hands itself to `test`, which can then shorten that limit
// after a hit.
template <class F>
struct RayCandidates final : btBroadphaseRayCallback {
    F test;
    RayCandidates(Vec3 dir, float length, F f) : test(std::move(f)) {
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis gets a huge inverse instead of a division by zero. The
            // signs tell Bullet which side of a box the ray enters on each axis, so they must be
            // set from these inverses.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = length + kCullSlack;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        forSlots(proxy, [&](ColliderSlot& s) { test(s, *this); });
        return true;
    }
};

template <class F>
struct BoxCandidates final : btBroadphaseAabbCallback {
    F test;
    explicit BoxCandidates(F f) : test(std::move(f)) {}
    bool process(const btBroadphaseProxy* proxy) override {
        forSlots(proxy, test);
        return true;
    }
};

struct PairContact final : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A contact point can have a positive distance, which is a gap between the shapes. Exact
        // touching, at zero, counts as an overlap.
        if (cp.getDistance() <= 0) touching = true;
        return 0;
    }
};

Placed placed(const ColliderSlot& s) { return {&s.shape, s.world.position, s.world.rotation}; }

/// Grid cells a cast's swept box may cover before the broadphase walk is cheaper.
constexpr float kShortCastCells = 16;

}  // namespace

bool PhysicsWorld::Impl::hitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && owner.queriesHitTriggers);
}

bool PhysicsWorld::Impl::slotPassesQuery(const ColliderSlot& s, int32_t mask, bool triggers) const {
    // The mask with 31 keeps the shift in range, and the unsigned cast keeps layer 31 from
    // involving the sign. A mask of 5 (binary 101) accepts layers 0 and 2; -1 accepts them all.
    uint32_t layer = static_cast<uint32_t>(s.collider->gameObject().layer()) & 31u;
    if (((static_cast<uint32_t>(mask) >> layer) & 1u) == 0) return false;
    return triggers || !s.trigger;
}

// `d` must be of unit length, since `t` is used as a distance. `hit` is written only on success,
// so a miss leaves the caller's value alone.
bool PhysicsWorld::Impl::raySlot(ColliderSlot& s, Vec3 o, Vec3 d, float maxDistance, RaycastHit& hit) {
    float t;
    Vec3 n;
    if (s.shape.kind != ColliderShape::Kind::Mesh) {
        if (!rayPrimitive(placed(s), o, d, maxDistance, t, n)) return false;
    } else {
        btVector3 from = toBt(o), to = toBt(o + d * maxDistance);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        // The slot's own shape and pose are passed, not the object's: a body's object may hold a
        // compound of several colliders, and only this one is being asked about. The result is a
        // fraction of the segment, so 0.25 of a 40 unit ray is a distance of 10.
        btCollisionWorld::rayTestSingle(fromT, toT, s.proxy->object, s.btShape.get(), s.world.toBt(), cb);
        if (!cb.hasHit()) return false;
        t = cb.m_closestHitFraction * maxDistance;
        if (t <= 1e-5f) return false;  // starts inside a convex hull
        n = glm::normalize(toGl(cb.m_hitNormalWorld));
    }
    hit.point = o + d * t;
    hit.normal = n;
    hit.distance = t;
    hit.collider = s.collider;
    return true;
}

bool PhysicsWorld::Impl::sphereCastSlot(ColliderSlot& s, Vec3 o, float r, Vec3 d, float maxDistance, RaycastHit& hit) {
    float t;
    Vec3 point, n;
    if (s.shape.kind != ColliderShape::Kind::Mesh) {
        if (!sphereCastPrimitive(placed(s), o, r, d, maxDistance, t, point, n)) return false;
    } else {
        // One sphere is shared by the mesh casts and overlaps, so its radius has to be set before
        // each use. For a mesh, the distance found below is how far the sphere's centre travels,
        // not how far the contact point lies from the origin.
        querySphere.setUnscaledRadius(r);
        btTransform fromT(btQuaternion::getIdentity(), toBt(o)), toT(btQuaternion::getIdentity(), toBt(o + d * maxDistance));
        btCollisionWorld::ClosestConvexResultCallback cb(fromT.getOrigin(), toT.getOrigin());
        btCollisionWorld::objectQuerySingle(&querySphere, fromT, toT, s.proxy->object, s.btShape.get(), s.world.toBt(), cb,
                                            0);
        if (!cb.hasHit() || cb.m_closestHitFraction <= 1e-5f) return false;
        t = cb.m_closestHitFraction * maxDistance;
        point = toGl(cb.m_hitPointWorld);
        n = glm::normalize(toGl(cb.m_hitNormalWorld));
    }
    hit.point = point;
    hit.normal = n;
    hit.distance = t;
    hit.collider = s.collider;
    return true;
}

bool PhysicsWorld::Impl::overlapSlot(ColliderSlot& s, Vec3 c, float r) {
    if (s.shape.kind != ColliderShape::Kind::Mesh) return sphereOverlapsPrimitive(placed(s), c, r);
    querySphere.setUnscaledRadius(r);
    querySphereObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(c)));
    // Borrows the slot's shape and pose for a scratch object, because the real object of a solid
    // belongs to its body and may carry a compound shape. Both are overwritten on the next mesh
    // overlap.
    queryObject.setCollisionShape(s.btShape.get());
    queryObject.setWorldTransform(s.world.toBt());
    PairContact cb;
    world.contactPairTest(&querySphereObject, &queryObject, cb);
    return cb.touching;
}

// ---- PhysicsWorld entry points ----------------------------------------------------------

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q,
                           RaycastHit* out) {
    float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails too. A zero direction has no heading and
    // would divide by zero below.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    Impl& w = *impl_;
    // Must come before the grid is read, or colliders moved since the last sync would be found at
    // their old places. When triggers are ignored, moved triggers may stay queued, which saves
    // work.
    w.ensureSynced(w.hitTriggers(q));
    Vec3 d = direction / len;
    bool triggers = w.hitTriggers(q);
    RaycastHit best;
    bool found = false;
    // `reach` is shared with the grid walk and shrinks with each hit, so no distance comparison is
    // needed here. After a hit at 8, a collider is tested only up to 8; if it is hit at 3, one at
    // 5 is then out of range. The last accepted hit is the nearest.
    w.grid.ray(origin, d, std::min(maxDistance, kLongest), static_cast<uint32_t>(mask), triggers,
               [&](GridEntry& e, float& reach) {
        auto& s = *static_cast<ColliderSlot*>(e.owner);
        RaycastHit h;
        if (w.slotPassesQuery(s, mask, triggers) && w.raySlot(s, origin, d, reach, h)) {
            best = h;
            found = true;
            reach = h.distance;  // farther cells and colliders need not be visited
        }
    });
    if (found && out) *out = best;
    return found;
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q,
                             std::vector<RaycastHit>& hits) {
    // Cleared before the arguments are checked, so a rejected call leaves no results from an
    // earlier one.
    hits.clear();
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return 0;
    Impl& w = *impl_;
    w.ensureSynced(w.hitTriggers(q));
    Vec3 d = direction / len;
    bool triggers = w.hitTriggers(q);
    float reach = std::min(maxDistance, kLongest);
    // The callback leaves the walk's reach alone, since hits behind the first are wanted as well.
    // They arrive in the grid's order, hence the sort; hits at equal distance have no fixed order.
    w.grid.ray(origin, d, reach, static_cast<uint32_t>(mask), triggers, [&](GridEntry& e, float&) {
        auto& s = *static_cast<ColliderSlot*>(e.owner);
        RaycastHit h;
        if (w.slotPassesQuery(s, mask, triggers) && w.raySlot(s, origin, d, reach, h)) hits.push_back(h);
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int32_t mask,
                              QueryTriggerInteraction q, RaycastHit* out) {
    float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !(radius > 0)) return false;
    Impl& w = *impl_;
    const bool triggers = w.hitTriggers(q);
    w.ensureSynced(triggers);
    Vec3 d = direction / len;
    float reach = std::min(maxDistance, kLongest);
    RaycastHit best;
    bool found = false;
    // Whether the slot holds the nearest hit so far (then in `best`).
    auto nearer = [&](ColliderSlot& s, float limit) {
        RaycastHit h;
        if (!w.slotPassesQuery(s, mask, triggers) || !w.sphereCastSlot(s, origin, radius, d, limit, h) ||
            (found && h.distance >= best.distance))
            return false;
        best = h;
        found = true;
        return true;
    };
    auto test = [&](ColliderSlot& s, btBroadphaseRayCallback& cb) {
        // `test` is copied into the callback, but it captures by reference, so `best` and `found`
        // stay common to both. The shortened limit only helps culling; `nearer` itself turns down
        // farther hits.
        if (nearer(s, found ? best.distance : reach)) cb.m_lambda_max = best.distance + kCullSlack;
    };
    // A short cast (a camera keeping clear of walls) takes its candidates from the query
    // grid, whose buckets pass over the layers and triggers it ignores without a look (a
    // character's own hit boxes); a long one walks Bullet's broadphase along the ray.
    const Vec3 end = origin + d * reach;
    // Bounds the whole sweep: from the origin along x for 4 units with radius 0.5, the box runs
    // from (-0.5, -0.5, -0.5) to (4.5, 0.5, 0.5).
    const Vec3 mn = glm::min(origin, end) - Vec3(radius), mx = glm::max(origin, end) + Vec3(radius);
    if (QueryGrid::cellsCovered(mn, mx) <= kShortCastCells) {
        w.grid.box(mn, mx, static_cast<uint32_t>(mask), triggers, [&](GridEntry& e) {
            const float limit = found ? best.distance : reach;
            // A diagonal sweep's box holds much that the sphere never comes near. Growing each
            // entry by the radius turns the moving sphere into a moving point; this is generous at
            // the corners, so the exact cast still decides.
            if (math::segmentMeetsBox(e.min - Vec3(radius), e.max + Vec3(radius), origin, d, limit))
                nearer(*static_cast<ColliderSlot*>(e.owner), limit);
        });
    } else {
        RayCandidates<decltype(test)> cb(d, reach, test);
        btVector3 grow(radius, radius, radius);
        w.broadphase.rayTest(physics_detail::toBt(origin), physics_detail::toBt(end), cb, -grow, grow);
    }
    if (found && out) *out = best;
    return found;
}

int PhysicsWorld::overlapSphere(Vec3 center, float radius, int32_t mask, QueryTriggerInteraction q,
                                std::vector<Collider*>& results) {
    results.clear();
    // A radius of zero is allowed and asks what contains the point; negative and NaN radii find
    // nothing.
    if (!(radius >= 0)) return 0;
    Impl& w = *impl_;
    w.ensureSynced(w.hitTriggers(q));
    bool triggers = w.hitTriggers(q);
    auto test = [&](ColliderSlot& s) {
        if (w.slotPassesQuery(s, mask, triggers) && w.overlapSlot(s, center, radius)) results.push_back(s.collider);
    };
    BoxCandidates<decltype(test)> cb(test);
    btVector3 grow(radius, radius, radius);
    // The query box reaches past the sphere at its corners, so candidates still need
    // `overlapSlot`. An object with several colliders can appear once for each, in no promised
    // order.
    w.broadphase.aabbTest(physics_detail::toBt(center) - grow, physics_detail::toBt(center) + grow, cb);
    return static_cast<int>(results.size());
}

}  // namespace engine
