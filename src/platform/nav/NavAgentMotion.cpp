// NavMeshWorld::Impl: placing agents on the mesh, planning their paths and walking them.
#include "platform/nav/NavMeshWorldImpl.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
using namespace nav_detail;

namespace {

constexpr int kMaxPath = 2048;
/// How far from the mesh a destination may lie and still be reached (half extents).
constexpr float kDestinationReach[3] = {1.5f, 3.0f, 1.5f};
/// An agent without a stopping distance counts as arrived this close to its target.
constexpr float kArrived = 0.05f;
/// Braking never slows below this, so that the last centimetres do not take forever.
constexpr float kCreep = 0.3f;

Vec3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

bool NavMeshWorld::Impl::place(AgentSlot& s) {
    s.placed = false;
    if (!mesh || !query) return false;
    NavMeshAgent& a = *s.agent;
    Vec3 p = a.transform().position() - Vec3(0, a.baseOffset, 0);
    float r = std::max(a.radius * 2, 1.0f);
    float ext[3] = {r, std::max(a.height, 1.0f), r};
    dtPolyRef ref = 0;
    float at[3];
    query->findNearestPoly(&p.x, ext, &filter, &ref, at);
    if (!ref) return false;
    s.corridor.reset(ref, at);
    s.placed = true;
    return true;
}

bool NavMeshWorld::Impl::plan(AgentSlot& s, Vec3 target) {
    s.hasPath = false;
    s.replan = false;
    if (!mesh || !query) return false;
    if (!s.placed && !place(s)) return false;
    dtPolyRef end = 0;
    float endPos[3];
    query->findNearestPoly(&target.x, kDestinationReach, &filter, &end, endPos);
    if (!end) return false;
    int n = 0;
    dtStatus st = query->findPath(s.corridor.getFirstPoly(), end, s.corridor.getPos(), endPos, &filter,
                                  pathScratch.data(), &n, kMaxPath);
    // A partial path ends short of the target's polygon: the target lies in a part of the
    // mesh the agent cannot walk to.
    if (dtStatusFailed(st) || n == 0 || pathScratch[static_cast<size_t>(n - 1)] != end) return false;
    s.corridor.setCorridor(endPos, pathScratch.data(), n);
    s.target = fromDt(endPos);
    s.hasPath = true;
    s.remainingFrame = ~0ull;
    return true;
}

float NavMeshWorld::Impl::pathLength(AgentSlot& s) {
    uint64_t frame = engine.time().frameCount;
    if (s.remainingFrame == frame) return s.remaining;
    float length = 0;
    if (s.hasPath) {
        int m = 0;
        query->findStraightPath(s.corridor.getPos(), s.corridor.getTarget(), s.corridor.getPath(),
                                s.corridor.getPathCount(), straightScratch.data(), nullptr, nullptr, &m, kMaxPath);
        for (int i = 1; i < m; ++i)
            length += glm::length(fromDt(&straightScratch[static_cast<size_t>(i) * 3]) -
                                  fromDt(&straightScratch[static_cast<size_t>(i - 1) * 3]));
    } else if (s.hasDestination && s.placed) {
        length = glm::length(s.target - fromDt(s.corridor.getPos()));
    }
    s.remaining = length;
    s.remainingFrame = frame;
    return length;
}

void NavMeshWorld::Impl::move(AgentSlot& s, float dt) {
    NavMeshAgent& a = *s.agent;
    Transform& t = a.transform();
    if (!mesh || !query) {
        s.velocity = Vec3(0);
        return;
    }
    // Moved by a script (or the mesh was rebuilt under it): stand where the transform is.
    if (!s.placed || t.version() != s.version || !query->isValidPolyRef(s.corridor.getFirstPoly(), &filter)) {
        bool hadPath = s.hasPath;
        if (!place(s)) {
            s.velocity = Vec3(0);
            s.hasPath = false;
            s.version = t.version();
            return;
        }
        if (hadPath) plan(s, s.destination);
    }
    if (s.hasPath && !s.corridor.isValid(16, query, &filter)) plan(s, s.destination);  // tiles rebuilt
    if (s.replan) {  // the whole mesh was rebuilt
        s.replan = false;
        if (s.hasDestination) plan(s, s.destination);
    }
    if (!(dt > 0)) return;

    Vec3 pos = fromDt(s.corridor.getPos());
    Vec3 desired{0};
    float room = 1e30f;  // how far it may go this frame without passing its stop point
    if (s.hasPath) {
        float corners[4 * 3];
        unsigned char flags[4];
        dtPolyRef polys[4];
        int n = s.corridor.findCorners(corners, flags, polys, 4, query, &filter);
        // The distance through the first corners is the whole way when they reach the end,
        // and otherwise a lower bound, which is all that stopping and braking need: the
        // full path is only walked for remainingDistance().
        float remaining = 0;
        Vec3 from = pos;
        for (int i = 0; i < n; ++i) {
            Vec3 c = fromDt(&corners[i * 3]);
            remaining += glm::length(c - from);
            from = c;
        }
        bool endInSight = n == 0 || (flags[n - 1] & DT_STRAIGHTPATH_END) != 0;
        if (endInSight && remaining <= std::max(a.stoppingDistance, kArrived)) {
            s.hasPath = false;  // arrived
            s.velocity = Vec3(0);
        } else if (!a.isStopped) {
            Vec3 next = n > 0 ? fromDt(corners) : s.target;
            // Straighten the path now and then (staggered over the agents).
            if (n > 0 && (engine.time().frameCount + s.index) % 8 == 0)
                s.corridor.optimizePathVisibility(corners, 30 * a.radius, query, &filter);
            Vec3 dir = next - pos;
            dir.y = 0;
            float len = glm::length(dir);
            float stopAt = std::max(a.stoppingDistance - kArrived, 0.0f);
            if (endInSight) room = std::max(remaining - stopAt, 0.0f);
            float wanted = a.speed;
            if (a.autoBraking && endInSight)
                wanted = std::min(wanted, std::max(std::sqrt(2 * a.acceleration * room), kCreep));
            if (len > 1e-5f) desired = dir / len * wanted;
        }
    }
    s.velocity = math::moveTowards(s.velocity, desired, a.acceleration * dt);
    Vec3 step = s.velocity * dt;
    float stepLength = glm::length(step);
    if (stepLength > room) step *= room / stepLength;
    if (glm::length(step) > 1e-7f) {
        Vec3 to = pos + step;
        s.corridor.movePosition(&to.x, query, &filter);
    }
    Vec3 now = fromDt(s.corridor.getPos());
    Vec3 moved = now - pos;

    if (a.updatePosition) t.setPosition(now + Vec3(0, a.baseOffset, 0));
    Vec3 flat(moved.x, 0, moved.z);
    if (a.updateRotation && glm::length(flat) > 0.1f * dt) {
        Quat want = math::lookRotation(glm::normalize(flat));
        Quat have = t.rotation();
        float angle = math::angle(have, want);
        float turn = a.angularSpeed * dt;
        t.setRotation(angle <= turn ? want : glm::slerp(have, want, turn / angle));
    }
    s.version = t.version();
}

}  // namespace engine

namespace engine {
using namespace nav_detail;

// ---- NavMeshWorld's agent entry points ----------------------------------------------------

void NavMeshWorld::addAgent(NavMeshAgent& a) {
    if (Access::slot(a)) return;
    auto slot = std::make_unique<AgentSlot>();
    slot->agent = &a;
    slot->id = a.id();
    slot->index = impl_->agents.size();
    slot->corridor.init(kMaxPath + 1);  // setCorridor takes paths shorter than its capacity
    Access::slot(a) = slot.get();
    impl_->agents.push_back(std::move(slot));
}

void NavMeshWorld::removeAgent(NavMeshAgent& a) {
    AgentSlot* s = Access::slot(a);
    if (!s) return;
    auto& list = impl_->agents;
    size_t i = s->index;
    if (i != list.size() - 1) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
    Access::slot(a) = nullptr;
}

bool NavMeshWorld::setDestination(NavMeshAgent& a, Vec3 target) {
    AgentSlot* s = Access::slot(a);
    if (!s) return false;
    ensureBuilt();
    s->destination = target;
    s->hasDestination = true;
    if (impl_->plan(*s, target)) return true;
    s->velocity = Vec3(0);  // an unreachable destination leaves the agent standing
    return false;
}

void NavMeshWorld::resetPath(NavMeshAgent& a) {
    if (AgentSlot* s = Access::slot(a)) {
        s->hasPath = false;
        s->replan = false;
        s->hasDestination = false;
    }
}

bool NavMeshWorld::warp(NavMeshAgent& a, Vec3 position) {
    AgentSlot* s = Access::slot(a);
    if (!s) return false;
    ensureBuilt();
    a.transform().setPosition(position);
    s->hasPath = false;
    s->velocity = Vec3(0);
    bool ok = impl_->place(*s);
    if (ok && a.updatePosition)
        a.transform().setPosition(Vec3(s->corridor.getPos()[0], s->corridor.getPos()[1], s->corridor.getPos()[2]) +
                                  Vec3(0, a.baseOffset, 0));
    s->version = a.transform().version();
    return ok;
}

float NavMeshWorld::remainingDistance(const NavMeshAgent& a) {
    AgentSlot* s = Access::slot(a);
    return s && impl_->mesh ? impl_->pathLength(*s) : 0.0f;
}

}  // namespace engine
