/*
 * Passes hits on one hit volume to the guard in enemyScript: damage changes the guard's health
 * directly, and death runs only on a separate call.
 */
#include "npc/EnemyColliderDetection.h"

#include "npc/Enemy.h"

namespace game {

GHOSTLINE_REFLECT(EnemyColliderDetection, t) {
    t.field("enemyScript", &EnemyColliderDetection::enemyScript)
        .field("enemyColliderPart", &EnemyColliderDetection::enemyColliderPart)
        .op("Call_Damage", &EnemyColliderDetection::Call_Damage)
        .op("Call_Death", &EnemyColliderDetection::Call_Death);
}

void EnemyColliderDetection::Call_Damage(float weaponDamgeAmount) {
    if (!enemyScript) return;
    // Health is not clamped at zero: a head hit on a guard with 100 health leaves -900.
    enemyScript->currentHealth -= enemyColliderPart == EnemyColliderPart::head ? kHeadHitDamage : weaponDamgeAmount;
}

float EnemyColliderDetection::GetEnemy_Health() const { return enemyScript ? enemyScript->currentHealth : 0; }

void EnemyColliderDetection::Call_Death() {
    if (enemyScript) enemyScript->Death();
}

}  // namespace game
