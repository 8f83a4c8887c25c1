/*
 * Fails the mission when an object carrying a dead Enemy enters this trigger; living guards and
 * other colliders are ignored.
 */
#include "npc/DeadEnemyFinder.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "npc/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(DeadEnemyFinder, t) {}

void DeadEnemyFinder::OnTriggerEnter(engine::Collider& other) {
    Enemy* guard = other.getComponent<Enemy>();
    if (!guard || !guard->isDead) return;
    GameConstants::isEnemyAlerted = true;
    engine::Debug::log("dead Enemy is Detected by Other Enemy");
    // The alert is already raised here, so it stands even if no game-over object is found.
    if (engine::GameObject* g = engine::GameObject::Find(Objects::gameOverScript))
        if (auto* over = g->getComponent<GameOverScript>()) over->MissionFailed(kFailureDelay);
}

}  // namespace game
