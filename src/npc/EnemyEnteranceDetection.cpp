#include "npc/EnemyEnteranceDetection.h"

#include "npc/Enemy.h"
#include "npc/EnemyColliderDetection.h"
#include "npc/hoMove.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(EnemyEnteranceDetection, t) { t.field("parentCar", &EnemyEnteranceDetection::parentCar); }

void EnemyEnteranceDetection::OnTriggerEnter(engine::Collider& other) {
    auto* volume = other.getComponent<EnemyColliderDetection>();
    if (!volume) return;
    if (Enemy* guard = volume->enemyScript.get()) guard->gameObject().SetActive(false);
    if (!parentCar) return;
    if (auto* box = parentCar->getComponent<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* mover = parentCar->getComponent<hoMove>()) mover->Resume();
}

}  // namespace game
