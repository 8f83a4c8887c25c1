#include "npc/TpsHit.h"

#include "npc/Enemy.h"
#include "npc/EnemyColliderDetection.h"
#include "platform/kits/StrikeVolume.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace game {

// The guards' head volumes are triggers: the strike volume must meet them.
GHOSTLINE_REFLECT(TpsHit, t) { t.field("hitType", &TpsHit::hitType).meetsTriggers(); }

void TpsHit::OnTriggerEnter(engine::Collider& other) {
    auto* hit = other.gameObject().getComponent<EnemyColliderDetection>();
    if (!hit) return;
    if (!firstOfBlow(hit->enemyScript.get(), hit->enemyColliderPart == EnemyColliderPart::head)) return;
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

bool TpsHit::firstOfBlow(const Enemy* guard, bool head) {
    const auto* volume = getComponent<engine::StrikeVolume>();
    if (!volume || !guard) return true;  // no blows to tell apart: every contact is one
    if (volume->strikes != blow_) {
        blow_ = volume->strikes;
        struckCount_ = 0;
    }
    for (size_t i = 0; i < struckCount_; ++i) {
        Struck& s = struck_[i];
        if (s.guard != guard) continue;
        if (!head || s.head) return false;
        s.head = true;  // the same blow reached his head as well
        return true;
    }
    if (struckCount_ < struck_.size()) struck_[struckCount_++] = {guard, head};
    return true;
}

}  // namespace game
