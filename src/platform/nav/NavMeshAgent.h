#pragma once
// NavMeshAgent: walks its object over the navigation mesh to a destination, turning to
// face where it goes. It moves in the navigation update of each frame (after the
// sequences, before LateUpdate) and writes the transform's position (and rotation). A
// script that moves the transform itself puts the agent there (a warp).
//
// An unreachable destination (off the mesh, or in a part of the mesh that the agent's
// part does not connect to) is refused: SetDestination returns false and the agent stands
// with hasPath() false.
#include "platform/scene/Component.h"

namespace engine {

namespace nav_detail {
struct Access;
struct AgentSlot;
}  // namespace nav_detail

class NavMeshAgent final : public Component {
    GHOSTLINE_COMPONENT(NavMeshAgent, Component)
public:
    float speed = 3.5f;          ///< top speed, world units per second
    float angularSpeed = 120;    ///< turning, degrees per second
    float acceleration = 8;      ///< world units per second squared
    float stoppingDistance = 0;  ///< stops this far (along the path) from the destination
    bool autoBraking = true;     ///< slows down to stop at the stopping distance
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;        ///< the transform sits this high above the mesh
    bool isStopped = false;      ///< brakes to a halt and holds, keeping the path
    bool updatePosition = true;
    bool updateRotation = true;

    /// Plans a path to `target`; false (and no path) when it cannot be reached.
    bool SetDestination(Vec3 target);
    /// Drops the path; the agent brakes to a halt.
    void ResetPath();
    /// Puts the agent at `position` (on the mesh nearest to it); the path is dropped.
    bool Warp(Vec3 position);

    bool hasPath() const;
    /// Along the path to its end; 0 without a destination.
    float remainingDistance() const;
    /// World units per second.
    Vec3 velocity() const;
    /// The destination last set (as given).
    Vec3 destination() const;
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct nav_detail::Access;
    void joinEarly();
    nav_detail::AgentSlot* slot_ = nullptr;
};

}  // namespace engine
