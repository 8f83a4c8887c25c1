#include "npc/TpsHit.h"

#include "npc/EnemyColliderDetection.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace game {

// The guards' head volumes are triggers: the strike volume must meet them.
GHOSTLINE_REFLECT(TpsHit, t) { t.field("hitType", &TpsHit::hitType).meetsTriggers(); }

void TpsHit::OnTriggerEnter(engine::Collider& other) {
    auto* hit = other.gameObject().getComponent<EnemyColliderDetection>();
    if (!hit) return;
    engine::Debug::log("Hit Damage called");
    if (hit->GetEnemy_Health() <= 0) {
        hit->Call_Death();
        return;
    }
    float damage = 0;
    switch (hitType) {
        case HitTpe::hand: damage = kHandDamage; break;
        case HitTpe::leg: damage = kLegDamage; break;
    }
    hit->Call_Damage(damage);
}

}  // namespace game
