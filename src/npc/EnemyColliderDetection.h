#pragma once
// EnemyColliderDetection: sits on a guard's body or head hit volume and hands the hits it
// takes to the guard that owns it. A body hit costs its damage; a head hit costs 1000,
// whatever the weapon. Whether the guard dies is the caller's decision (it reads the
// health back and calls Call_Death). With no owner set, hits do nothing and the health
// reads 0. First-person shots find it as the kit's ShotTarget.
#include "platform/kits/ShotTarget.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class Enemy;

enum class EnemyColliderPart : int32_t { body = 0, head = 1 };
GHOSTLINE_ENUM(EnemyColliderPart, {"body", 0}, {"head", 1})

class EnemyColliderDetection : public engine::Component, public engine::ShotTarget {
    GHOSTLINE_COMPONENT(EnemyColliderDetection, engine::Component)
public:
    /// Health a head hit takes, whatever the weapon.
    static constexpr float kHeadHitDamage = 1000;

    engine::Ref<Enemy> enemyScript;
    EnemyColliderPart enemyColliderPart = EnemyColliderPart::body;

    void Call_Damage(float weaponDamgeAmount) override;
    float GetEnemy_Health() const override;
    void Call_Death() override;
};

}  // namespace game
