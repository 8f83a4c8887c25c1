/*
 * Steers the car and counts its hits. Start and Update both go through headFor, which sets
 * myVector and the agent's destination to the same point, because Update measures arrival against
 * myVector. DoDemage meets the steering in current_Health: once that is spent, Update picks no
 * more targets.
 */
#include "npc/PoliceCarMovement.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <string>

namespace game {

GHOSTLINE_REFLECT(PoliceCarMovement, t) {
    t.field("navMeshAgent", &PoliceCarMovement::navMeshAgent)
        .field("carToTarget", &PoliceCarMovement::carToTarget)
        .field("car2ndTarget", &PoliceCarMovement::car2ndTarget)
        .field("HealthBar_Child", &PoliceCarMovement::HealthBar_Child)
        .field("Total_Health", &PoliceCarMovement::Total_Health)
        .field("current_Health", &PoliceCarMovement::current_Health)
        .field("explosion", &PoliceCarMovement::explosion)
        .field("firstTimeReached", &PoliceCarMovement::firstTimeReached)
        .field("myVector", &PoliceCarMovement::myVector)
        .op("DoDemage", &PoliceCarMovement::DoDemage)
        .validate([](PoliceCarMovement& c) -> std::string {
            // DoDemage divides by Total_Health, and a car starting at 0 would never turn in
            // Update.
            return c.Total_Health > 0 ? "" : "Total_Health: must be above 0";
        });
}

void PoliceCarMovement::Start() {
    navMeshAgent = getComponent<engine::NavMeshAgent>();
    if (!navMeshAgent) engine::Debug::log("PoliceCarMovement: no NavMeshAgent on " + name() + "; the car stays put");
    if (carToTarget) headFor(*carToTarget);
    current_Health = Total_Health;
}

void PoliceCarMovement::Update() {
    if (!navMeshAgent || current_Health <= 0) return;
    // Straight-line distance with height included; at exactly 3 units the car does not turn yet.
    if (glm::distance(myVector, transform().position()) >= kTurnDistance) return;
    // Start has already headed for carToTarget, so the initial false picks car2ndTarget. The flag
    // flips only after a new heading, so an empty reference leaves the car with its present
    // destination.
    const engine::Transform* next = firstTimeReached ? carToTarget.get() : car2ndTarget.get();
    if (!next) return;
    headFor(*next);
    firstTimeReached = !firstTimeReached;
}

void PoliceCarMovement::headFor(const engine::Transform& target) {
    myVector = target.position();
    if (navMeshAgent) navMeshAgent->SetDestination(myVector);
}

// With the default Total_Health of 4, the fourth call brings current_Health to 0 and schedules the
// removal; a fifth returns -1 and calls Play on the explosion again, but schedules nothing.
int32_t PoliceCarMovement::DoDemage() {
    --current_Health;
    engine::Debug::log("current health down" + std::to_string(current_Health));
    if (HealthBar_Child) {
        engine::Transform& bar = HealthBar_Child->transform();
        engine::Vec3 scale = bar.localScale();
        const float lost = 1.0f - static_cast<float>(current_Health) / static_cast<float>(Total_Health);
        scale.x = std::clamp(scale.x - lost, 0.0f, 1.0f);
        bar.setLocalScale(scale);
    }
    if (current_Health <= 0) {
        if (navMeshAgent) navMeshAgent->isStopped = true;
        if (explosion) {
            explosion->gameObject().SetActive(true);
            explosion->Play();
        }
        // A hit after the last one finds the removal already on its way.
        if (current_Health == 0) engine::Destroy(&gameObject(), kRemoveAfterExplosion);
    }
    return current_Health;
}

}  // namespace game
