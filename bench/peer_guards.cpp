// The peer workload: 100 static boxes on a 100 x 100 floor (seed 12345) and N guards, each
// a capsule (radius 0.4, height 1.8) walking a closed square loop of side 8 at 3 units a
// second through the capsule mover, with an eye sweeping +-60 degrees in 0.5 s that casts
// one 20-unit ray a frame against the world and the player. 60 Hz, one physics step a frame.
//
// Two cases per N: the loop through our engine (a component's FixedUpdate, the character
// controller, Physics::Raycast, the engine's frame) and the same loop written directly on
// Bullet, which is the floor our engine's overhead is measured against. One iteration is
// one frame; the counter us_per_guard is the figure scripts/bench-peer.sh compares.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Serves as both the frame length and the fixed step, which is what gives one physics step a
// frame.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kSpeed = 3;
constexpr float kRayLength = 20;
// Held in radians; Patrol::eye divides by kDeg2Rad again because angleAxis takes degrees.
constexpr float kSweep = 60 * math::kDeg2Rad;
constexpr float kSweepTime = 0.5f;
constexpr float kEyeHeight = 0.7f;
constexpr int32_t kWorldLayer = 0, kGuardLayer = 9, kPlayerLayer = 10;
// Bits 0 and 10. Layer 9 is left out, so one guard's ray is not stopped by another guard.
constexpr int32_t kEyeMask = (1 << kWorldLayer) | (1 << kPlayerLayer);

/// Where everything stands: the same draws for both cases.
struct Layout {
    // Half extents and yaw in radians, the form Bullet takes. The engine case doubles the extents
    // and converts the yaw to degrees.
    struct Box {
        Vec3 half, position;
        float yaw;
    };
    // `first` is the index of the waypoint the guard starts on, and `phase`, from 0 to 1, shifts
    // its eye sweep.
    struct Guard {
        std::array<Vec3, 4> waypoints;
        int first;
        float phase;
    };
    std::vector<Box> boxes;
    std::vector<Guard> guards;

    // One generator feeds all the draws, so their order is part of the layout: adding or moving a
    // draw changes what follows it. Boxes come first, which keeps them identical for any n.
    explicit Layout(int n) {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> half(0.5f, 2), at(-48, 48), yaw(0, 2 * math::kPi), centre(-44, 44),
            unit(0, 1);
        for (int i = 0; i < 100; ++i) {
            Vec3 h{half(rng), half(rng), half(rng)};
            // The centre height equals the half height, so the box rests on the floor's top at y =
            // 0.
            boxes.push_back({h, {at(rng), h.y, at(rng)}, yaw(rng)});
        }
        for (int i = 0; i < n; ++i) {
            // A 1.8 tall capsule centred at 0.95 starts 0.05 above the floor. Centres within 44
            // keep the corners, 4 units out, within 48 and on the floor.
            Vec3 c{centre(rng), 0.95f, centre(rng)};
            guards.push_back({{c + Vec3(-4, 0, -4), c + Vec3(4, 0, -4), c + Vec3(4, 0, 4), c + Vec3(-4, 0, 4)},
                              static_cast<int>(rng() % 4), unit(rng)});
        }
    }
};

/// The patrol and eye of one guard, shared by both cases: `position` in, heading and eye
/// ray out.
struct Patrol {
    // `wp` is the waypoint being walked to. It starts as the one the guard stands on, so the first
    // advance finds it reached and moves on to the next; from 3 it wraps to 0.
    std::array<Vec3, 4> waypoints;
    int wp = 0;
    float phase = 0, t = 0, legTime = 0;
    Vec3 heading{0, 0, 1};

    /// Advances one step from `position`; returns the heading to walk.
    Vec3 advance(Vec3 position) {
        t += kStep;
        legTime += kStep;
        Vec3 to = waypoints[static_cast<size_t>(wp)] - position;
        to.y = 0;
        float d = glm::length(to);
        // A step covers 0.05 units, so a guard cannot jump across the 0.2 radius. A full side of 8
        // takes about 2.7 s at 3 units a second, which leaves slack before the 4 s limit gives up
        // on the leg.
        if (d < 0.2f || legTime > 4) {  // reached, or blocked by a box for too long
            wp = (wp + 1) % 4;
            legTime = 0;
            to = waypoints[static_cast<size_t>(wp)] - position;
            to.y = 0;
            d = glm::length(to);
        }
        // Standing on the target gives no direction, so the last heading is kept and a division by
        // zero avoided.
        if (d > 1e-4f) heading = to / d;
        return heading;
    }
    /// The eye's direction this step: a triangle wave over the sweep.
    Vec3 eye() const {
        // s runs from 0 to 2 once a second: tri climbs from -1 to 1 over the first half and falls
        // back over the second. With phase 0.25 and t = 0.25, s is 1 and the eye is at +60 degrees
        // from the heading. Doubling the phase spreads guards over the whole wave.
        float s = std::fmod(t / kSweepTime + phase * 2, 2.0f);
        float tri = s < 1 ? 2 * s - 1 : 3 - 2 * s;
        return math::angleAxis(tri * kSweep / math::kDeg2Rad, {0, 1, 0}) * heading;
    }
};

// ---- through our engine --------------------------------------------------------------------

class PeerGuard final : public Component {
    GHOSTLINE_COMPONENT(PeerGuard, Component)
public:
    Patrol patrol;
    CharacterController* body = nullptr;
    Collider* player = nullptr;
    int hits = 0;

    // The position is read again after Move, so the ray leaves from where the guard ended up. A
    // hit counts only when the nearest collider is the player's; a box in between takes the ray.
    // `body` must be set before the first fixed step.
    void FixedUpdate() override {
        Transform& t = transform();
        Vec3 heading = patrol.advance(t.position());
        body->Move(heading * (kSpeed * kStep));
        Vec3 from = t.position() + Vec3(0, kEyeHeight, 0);
        RaycastHit hit;
        if (Physics::Raycast(from, patrol.eye(), hit, kRayLength, kEyeMask) && hit.collider == player) ++hits;
    }
};

GHOSTLINE_REFLECT(PeerGuard, t) {}

void BM_PeerGuardsOurs(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Layout layout(n);
    Engine e;
    e.time().fixedDeltaTime = kStep;
    // Guards pass through one another, matching the Bullet case, where the movers query only the
    // world group.
    Physics::IgnoreLayerCollision(kGuardLayer, kGuardLayer);
    GameObject* floor = e.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {100, 1, 100};
    for (const Layout::Box& b : layout.boxes) {
        GameObject* g = e.createObject("Box");
        g->transform().setPosition(b.position);
        g->transform().setRotation(math::angleAxis(b.yaw / math::kDeg2Rad, {0, 1, 0}));
        g->addComponent<BoxCollider>()->size = b.half * 2.0f;
    }
    GameObject* player = e.createObject("Player");
    player->setLayer(kPlayerLayer);
    player->transform().setPosition({0, 0.9f, 0});
    auto* playerBox = player->addComponent<BoxCollider>();
    playerBox->size = {0.8f, 1.8f, 0.8f};
    std::vector<PeerGuard*> guards;
    for (const Layout::Guard& post : layout.guards) {
        GameObject* g = e.createObject("Guard");
        g->setLayer(kGuardLayer);
        g->transform().setPosition(post.waypoints[static_cast<size_t>(post.first)]);
        auto* cc = g->addComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        auto* guard = g->addComponent<PeerGuard>();
        guard->patrol.waypoints = post.waypoints;
        guard->patrol.wp = post.first;
        guard->patrol.phase = post.phase;
        guard->body = cc;
        guard->player = playerBox;
        guards.push_back(guard);
    }
    // One untimed frame runs the first step outside the measurement. Its hits still enter the
    // counter.
    e.tick(kStep);
    for (auto _ : state) e.tick(kStep);
    int hits = 0;
    for (PeerGuard* g : guards) hits += g->hits;
    state.counters["guards"] = n;
    state.counters["hits"] = hits;
    // The rate is guard steps a second, and inverting it gives seconds per guard step. 1000 guards
    // over 100 frames in 0.5 s make 200000 a second, so 5 microseconds each.
    state.counters["us_per_guard"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- directly on Bullet ------------------------------------------------------------------

/// Ignores the mover itself and anything not on the world group.
struct MoverSweep final : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 dir;
    // The two points must differ, since dir is normalised from them; the caller sweeps at least
    // the skin's length.
    MoverSweep(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestConvexResultCallback(a, b), self(s), dir((b - a).normalized()) {
        m_collisionFilterGroup = 2;
        m_collisionFilterMask = 1;
    }
    bool needsCollision(btBroadphaseProxy* p) const override {
        return p->m_clientObject != self && ClosestConvexResultCallback::needsCollision(p);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The floor under a walking guard has normal (0, 1, 0), whose dot with a level direction
        // is 0, so it never blocks the walk. Returning without the base call leaves the closest
        // hit untouched, and a real wall can still be recorded.
        if (n.dot(dir) >= -1e-4f) return 1;  // grazing or moving away
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// Collects only the deepest overlap of the probe, as a vector that leads out of it. Contacts with
// a positive distance are still apart, and `deepest` starting at 0 ignores them.
struct MoverPush final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;
    explicit MoverPush(const btCollisionObject* p) : probe(p) {
        m_collisionFilterGroup = 2;
        m_collisionFilterMask = 1;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        btScalar depth = -cp.getDistance();
        if (depth > deepest) {
            deepest = depth;
            // Bullet's normal points from body B towards body A. It is used as it is when the
            // probe is A and flipped when the probe is B, so the push leads away from the obstacle
            // either way.
            push = (w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
        }
        return 0;
    }
};

// Member order matters: the world uses the config, dispatcher and broadphase, so they are declared
// before it and outlive it. Box shapes likewise outlive the objects that point to them.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape floorShape{btVector3(50, 0.5f, 50)};
    btBoxShape playerShape{btVector3(0.4f, 0.9f, 0.4f)};
    // Bullet's capsule height excludes the caps: 1.0 + 2 * 0.4 gives the 1.8 of the engine case.
    btCapsuleShape guardShape{0.4f, 1.0f};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // The object is owned here but the shape is not, so the shape must live as long as the world
    // uses it. Each object has its own allocation, which keeps the returned reference valid as the
    // vector grows.
    btCollisionObject& add(btCollisionShape& shape, const btTransform& at, int group, int mask) {
        objects.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject& o = *objects.back();
        o.setCollisionShape(&shape);
        o.setWorldTransform(at);
        world.addCollisionObject(&o, group, mask);
        return o;
    }
    // Objects leave the world while both still exist, before the members are destroyed.
    ~RawWorld() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void BM_PeerGuardsRawBullet(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Layout layout(n);
    RawWorld w;
    // Group 1 is the world, 2 the guards, 4 the player. Bullet filters both ways: the world
    // and the player answer the guards' queries (mask 2), while the guards' own mask 0
    // keeps them out of every broadphase pair (they only query).
    w.add(w.floorShape, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)), 1, 2);
    for (const Layout::Box& b : layout.boxes) {
        w.boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
        w.add(*w.boxShapes.back(), btTransform(btQuaternion(btVector3(0, 1, 0), b.yaw),
                                              btVector3(b.position.x, b.position.y, b.position.z)),
              1, 2);
    }
    // Group 4 is outside the movers' mask of 1, so the player doesn't block walking, but it is
    // inside the eye ray's mask.
    btCollisionObject& player = w.add(w.playerShape, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)), 4, 2);
    struct Guard {
        Patrol patrol;
        btCollisionObject* object;
        int hits = 0;
    };
    std::vector<Guard> guards;
    for (const Layout::Guard& post : layout.guards) {
        Vec3 p = post.waypoints[static_cast<size_t>(post.first)];
        Guard g{{post.waypoints, post.first, post.phase}, nullptr};
        g.object = &w.add(w.guardShape, btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), 2, 0);
        g.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        guards.push_back(g);
    }
    const float skin = 0.02f;
    // Never added to the world; it only carries the guard's shape to the position being tested.
    btCollisionObject probe;
    probe.setCollisionShape(&w.guardShape);
    auto frame = [&] {
        for (Guard& g : guards) {
            btTransform at = g.object->getWorldTransform();
            btVector3 pos = at.getOrigin();
            Vec3 heading = g.patrol.advance({pos.x(), pos.y(), pos.z()});
            // Out of any overlap, then along the heading, sliding at walls.
            for (int i = 0; i < 4; ++i) {
                // Up to four rounds, each undoing the deepest overlap found at the current
                // position. The extra 1 percent clears the surface: a depth of 0.05 moves the
                // guard 0.0505.
                probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
                MoverPush push(&probe);
                w.world.contactTest(&probe, push);
                if (push.deepest <= 1e-4f) break;
                pos += push.push * 1.01f;
            }
            btVector3 remaining(heading.x * kSpeed * kStep, 0, heading.z * kSpeed * kStep);
            // Each round walks up to the nearest wall and turns what is left of the step along it.
            // Four rounds bound the work in corners.
            for (int i = 0; i < 4 && remaining.length() > 1e-6f; ++i) {
                btScalar len = remaining.length();
                btVector3 dir = remaining / len;
                // Sweeping further than the step by the skin finds a wall just beyond it, so the
                // gap can be kept.
                btTransform a(btQuaternion::getIdentity(), pos), b(btQuaternion::getIdentity(), pos + dir * (len + skin));
                MoverSweep sweep(a.getOrigin(), b.getOrigin(), g.object);
                w.world.convexSweepTest(&w.guardShape, a, b, sweep, 0);
                if (!sweep.hasHit()) {
                    pos += remaining;
                    break;
                }
                // The hit fraction is of the lengthened sweep. With len 0.05 and skin 0.02, a hit
                // at 0.5 is 0.035 away, so the guard moves 0.015 and stops 0.02 short. A hit
                // closer than the skin would give a negative move, which is clamped to 0.
                btScalar moved = std::clamp(sweep.m_closestHitFraction * (len + skin) - skin, btScalar(0), len);
                pos += dir * moved;
                // Flattening the normal keeps the slide level. A nearly vertical one leaves no
                // horizontal direction to normalise, so the step ends there.
                btVector3 normal(sweep.m_hitNormalWorld.x(), 0, sweep.m_hitNormalWorld.z());
                if (normal.length2() < 1e-10f) break;
                normal.normalize();
                remaining = dir * (len - moved);
                // Removes the part that runs into the wall. What is left of (0.03, 0, 0) against
                // the normal (-0.8, 0, 0.6) becomes (0.0108, 0, 0.0144), which lies along the
                // wall.
                remaining -= normal * remaining.dot(normal);
            }
            g.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
            // Setting the transform does not move the object's broadphase box, so it is refreshed
            // here.
            w.world.updateSingleAabb(g.object);

            Vec3 eye = g.patrol.eye();
            btVector3 from = pos + btVector3(0, kEyeHeight, 0);
            btVector3 to = from + btVector3(eye.x, eye.y, eye.z) * kRayLength;
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            ray.m_collisionFilterGroup = 2;
            ray.m_collisionFilterMask = 1 | 4;
            w.world.rayTest(from, to, ray);
            // The callback keeps the nearest hit, so a box in front of the player hides it.
            if (ray.hasHit() && ray.m_collisionObject == &player) ++g.hits;
        }
        w.world.performDiscreteCollisionDetection();
    };
    // Untimed first frame, the counterpart of the engine case's tick before its loop, so both
    // count hits over the same number of frames.
    frame();
    for (auto _ : state) frame();
    int hits = 0;
    for (const Guard& g : guards) hits += g.hits;
    state.counters["guards"] = n;
    state.counters["hits"] = hits;
    state.counters["us_per_guard"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Both cases take the same guard counts, so their us_per_guard figures pair up size by size.
BENCHMARK(BM_PeerGuardsOurs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerGuardsRawBullet)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
