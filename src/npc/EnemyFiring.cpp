#include "npc/EnemyFiring.h"

#include "npc/Enemy.h"
#include "npc/PrisonAgent.h"

namespace game {

GHOSTLINE_REFLECT(EnemyFiring, t) {
    t.field("timerTemplate", &EnemyFiring::timerTemplate)
        .field("enemyFireTime", &EnemyFiring::enemyFireTime)
        .field("FiringTime", &EnemyFiring::FiringTime)
        .field("StartBeginTime", &EnemyFiring::StartBeginTime)
        .field("StartTimeDelay", &EnemyFiring::StartTimeDelay)
        .field("FireTimeDelay", &EnemyFiring::FireTimeDelay)
        .field("totalBulletToFire", &EnemyFiring::totalBulletToFire)
        .field("toggleCount", &EnemyFiring::toggleCount)
        .field("fireEffect", &EnemyFiring::fireEffect)
        .field("fireAudio", &EnemyFiring::fireAudio)
        .field("enemyScript", &EnemyFiring::enemyScript)
        .field("prisonAgent", &EnemyFiring::prisonAgent)
        .field("selectedBullet", &EnemyFiring::selectedBullet);
}

void EnemyFiring::startFireDelay() {
    if (enemyFireTime) enemyFireTime->startTimer();
}

void EnemyFiring::stopTimers() {
    if (enemyFireTime) enemyFireTime->stopTimer();
    if (FiringTime) FiringTime->stopTimer();
}

}  // namespace game
