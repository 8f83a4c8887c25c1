#pragma once
// EnemyColliderDetection: sits on a guard's body or head hit volume and hands the hits it
// takes to the guard that owns it. A body hit costs its damage; a head hit costs 1000,
// whatever the weapon. Whether the guard dies is the caller's decision (it reads the
// health back and calls Call_Death). With no owner set, hits do nothing and the health
// reads 0.
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class Enemy;

enum class EnemyColliderPart : int32_t { body = 0, head = 1 };
GHOSTLINE_ENUM(EnemyColliderPart, {"body", 0}, {"head", 1})

class EnemyColliderDetection : public engine::Component {
    GHOSTLINE_COMPONENT(EnemyColliderDetection, engine::Component)
public:
    /// Health a head hit takes, whatever the weapon.
    static constexpr float kHeadHitDamage = 1000;

    engine::Ref<Enemy> enemyScript;
    EnemyColliderPart enemyColliderPart = EnemyColliderPart::body;

    void Call_Damage(float weaponDamgeAmount);
    float GetEnemy_Health() const;
    void Call_Death();
};

}  // namespace game
