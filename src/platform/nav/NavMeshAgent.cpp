/*
 * Ties the component to the NavMeshWorld subsystem, which does the planning and walking. Enabling
 * registers the agent and gives it a slot that holds its path, velocity and destination; disabling
 * takes the slot away. Commands go through the world, while most queries read the slot directly. A
 * null slot_ means not registered: commands then refuse or do nothing, and queries return false or
 * zero.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/NavMeshWorldImpl.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(NavMeshAgent, t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .op("SetDestination", &NavMeshAgent::SetDestination)
        .op("ResetPath", &NavMeshAgent::ResetPath)
        .validate([](NavMeshAgent& a) -> std::string {
            // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false,
            // whereas speed < 0 would let it through.
            if (!(a.speed >= 0)) return "speed: must be 0 or more";
            if (!(a.angularSpeed >= 0)) return "angularSpeed: must be 0 or more";
            // Zero is refused because velocity changes by at most acceleration * dt per step, so
            // the agent could never start.
            if (!(a.acceleration > 0)) return "acceleration: must be above 0";
            if (!(a.stoppingDistance >= 0)) return "stoppingDistance: must be 0 or more";
            if (!(a.radius > 0)) return "radius: must be above 0";
            if (!(a.height > 0)) return "height: must be above 0";
            return "";
        });
}

// Harmless after joinEarly, since addAgent returns at once when the agent already has a slot.
void NavMeshAgent::OnEnable() { gameObject().engine().subsystem<NavMeshWorld>().addAgent(*this); }
void NavMeshAgent::OnDisable() {
    // The path and destination go with the slot, so a re-enabled agent needs a new SetDestination.
    if (auto* w = gameObject().engine().findSubsystem<NavMeshWorld>()) w->removeAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    // Must come before the lookup, as joining may create the world and sets slot_.
    joinEarly();
    auto* w = gameObject().engine().findSubsystem<NavMeshWorld>();
    return slot_ && w && w->setDestination(*this, target);
}

void NavMeshAgent::joinEarly() {
    // Called from a sibling's Awake, before this agent's OnEnable: an enabled agent on an
    // active object joins now rather than refusing.
    if (!slot_ && enabled() && gameObject().activeInHierarchy())
        gameObject().engine().subsystem<NavMeshWorld>().addAgent(*this);
}

void NavMeshAgent::ResetPath() {
    // Velocity is kept, so the agent brakes: from 3.5 at acceleration 8 it takes about 0.44
    // seconds to stop.
    if (auto* w = gameObject().engine().findSubsystem<NavMeshWorld>(); w && slot_) w->resetPath(*this);
}

// With a slot, false can still mean the transform moved: the world sets the position before it
// looks for the mesh.
bool NavMeshAgent::Warp(Vec3 position) {
    joinEarly();
    auto* w = gameObject().engine().findSubsystem<NavMeshWorld>();
    return slot_ && w && w->warp(*this, position);
}

// Zero is no proof of arrival, as it also stands for no slot or no mesh.
float NavMeshAgent::remainingDistance() const {
    auto* w = gameObject().engine().findSubsystem<NavMeshWorld>();
    return slot_ && w ? w->remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const { return slot_ && slot_->hasPath; }
Vec3 NavMeshAgent::velocity() const { return slot_ ? slot_->velocity : Vec3(0); }
// Still returns the old target after arrival or ResetPath, which clear flags only.
Vec3 NavMeshAgent::destination() const { return slot_ ? slot_->destination : Vec3(0); }
bool NavMeshAgent::isOnNavMesh() const { return slot_ && slot_->placed; }

}  // namespace engine
