#include "npc/EnemyEnteranceDetection.h"

#include "npc/Enemy.h"
#include "npc/EnemyColliderDetection.h"
#include "npc/hoMove.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(EnemyEnteranceDetection, t) { t.field("parentCar", &EnemyEnteranceDetection::parentCar); }

void EnemyEnteranceDetection::OnTriggerEnter(engine::Collider& other) {
    // A guard's hit volume, or the solid body of a guard whose body volume still takes
    // hits (a guard's hit volumes may be his bones: triggers, which meet no trigger).
    Enemy* guard = nullptr;
    if (auto* volume = other.getComponent<EnemyColliderDetection>()) guard = volume->enemyScript.get();
    else if (auto* own = other.getComponent<Enemy>(); own && own->bodyCollider &&
             own->bodyCollider->getComponent<EnemyColliderDetection>())
        guard = own;
    if (!guard) return;
    guard->gameObject().SetActive(false);
    if (!parentCar) return;
    if (auto* box = parentCar->getComponent<engine::BoxCollider>()) box->setEnabled(true);
    if (auto* mover = parentCar->getComponent<hoMove>()) mover->Resume();
}

}  // namespace game
