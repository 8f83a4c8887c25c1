#pragma once
// PoliceCarMovement: drives a police car back and forth between two target points with
// the navigation agent on its own object, and takes hits until it explodes. A target is
// copied into myVector once, when the car heads for it: a target point that moves later
// does not move the destination. Within 3 units of myVector the car turns for the other
// point.
//
// DoDemage takes one hit: the floating health bar's fill (HealthBar_Child, its x scale)
// shrinks, and on the last hit the car stops, the explosion plays (its object is shown,
// so a sound on it plays too) and the car is removed 2 s later.
//
// A car without a NavMeshAgent says so once in the log and stays put; empty references
// are skipped. Main thread only.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace engine {
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class PoliceCarMovement : public engine::Component {
    GHOSTLINE_COMPONENT(PoliceCarMovement, engine::Component)
public:
    /// World units from myVector at which the car turns for the other target.
    static constexpr float kTurnDistance = 3;
    /// Seconds from the explosion to the car's removal.
    static constexpr float kRemoveAfterExplosion = 2;

    /// Taken from the car's own object on the first frame.
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::Ref<engine::Transform> carToTarget;  ///< the first target point
    engine::Ref<engine::Transform> car2ndTarget;  ///< the second target point
    /// The health bar's fill; its x scale (1 full) shows the hits left.
    engine::Ref<engine::GameObject> HealthBar_Child;
    int32_t Total_Health = 4;  ///< hits it takes, above 0
    /// Set from Total_Health on the first frame.
    int32_t current_Health = 0;
    engine::Ref<engine::ParticleSystem> explosion;
    /// Which target comes next: false the second, true the first.
    bool firstTimeReached = false;
    /// The current destination.
    engine::Vec3 myVector{0};

    void Start() override;
    void Update() override;

    /// One hit; returns the hits left.
    int32_t DoDemage();

private:
    void headFor(const engine::Transform& target);
};

}  // namespace game
