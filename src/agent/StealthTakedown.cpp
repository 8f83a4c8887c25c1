/*
 * Chooses between a high and a plain punch on each press. Punch asks takedownTarget for the
 * nearest guard that passes the state, distance and angle tests, and uses the answer only to pick
 * the strike, not to aim it.
 */
#include "agent/StealthTakedown.h"

#include "agent/TPS.h"
#include "npc/Enemy.h"
#include "platform/kits/MeleeStrikes.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(StealthTakedown, t) {
    t.field("strikes", &StealthTakedown::strikes)
        .field("reach", &StealthTakedown::reach)
        .field("behindCosine", &StealthTakedown::behindCosine)
        .field("facingCosine", &StealthTakedown::facingCosine)
        .op("Punch", &StealthTakedown::Punch)
        .validate([](StealthTakedown& s) -> std::string { return s.reach > 0 ? "" : "reach: must be above 0"; });
}

namespace {
/// The ground-plane direction from `from` to `to` (zero when they stand on one spot).
engine::Vec3 flat(engine::Vec3 from, engine::Vec3 to) {
    // Height is dropped, so a slope or step between the two does not change the angles.
    engine::Vec3 d(to.x - from.x, 0, to.z - from.z);
    float len = glm::length(d);
    return len > 1e-4f ? d / len : engine::Vec3(0);
}
}  // namespace

void StealthTakedown::Start() {
    // A reference that is already set wins over the component on this object.
    if (!strikes) strikes = getComponent<engine::MeleeStrikes>();
}

Enemy* StealthTakedown::takedownTarget() const {
    const auto* tps = getComponent<TPS>();
    if (!tps) return nullptr;
    const engine::Transform& me = transform();
    const engine::Vec3 at = me.position();
    const engine::Vec3 facing = flat(engine::Vec3(0), me.forward());
    Enemy* best = nullptr;
    // Starts as the range limit and shrinks to the nearest match so far.
    float bestDistance = reach;
    for (const auto& g : tps->Enemies) {
        if (!g || !g->activeInHierarchy()) continue;
        auto* enemy = g->getComponent<Enemy>();
        if (!enemy || enemy->isDead || enemy->isFiringStart) continue;
        const engine::Vec3 there = g->transform().position();
        const float distance = glm::length(engine::Vec3(there.x - at.x, 0, there.z - at.z));
        if (distance > bestDistance) continue;
        const engine::Vec3 toGuard = flat(at, there);
        const engine::Vec3 guardForward = flat(engine::Vec3(0), g->transform().forward());
        // The default 0.5 allows 60 degrees to either side. A guard on the agent's own spot gives
        // a zero direction, so a cosine of 0, and is rejected.
        if (glm::dot(facing, toGuard) < facingCosine) continue;
        // With the agent straight behind, the guard's forward and the direction to the agent are
        // opposite, giving -1, which passes; face to face gives 1 and fails.
        if (glm::dot(guardForward, -toGuard) > behindCosine) continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

void StealthTakedown::Punch() {
    if (!strikes) return;
    if (takedownTarget()) strikes->PunchHigh();
    else strikes->Punch();
}

}  // namespace game
