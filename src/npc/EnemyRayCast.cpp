#include "npc/EnemyRayCast.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "npc/Enemy.h"
#include "platform/motion/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace game {

GHOSTLINE_REFLECT(EnemyRayCast, t) {
    t.op("Rotation", &EnemyRayCast::Rotation).op("newRotation", &EnemyRayCast::newRotation);
}

void EnemyRayCast::Start() {
    engine::Transform* parent = transform().parent();
    guard_ = parent ? parent->gameObject().getComponent<Enemy>() : nullptr;
    if (!guard_)
        engine::Debug::log("EnemyRayCast on '" + gameObject().path() +
                           "' is not on a direct child of a guard (an object with Enemy): it never reports.");
    Rotation();
}

void EnemyRayCast::Rotation() { swingTo(kSweepYaw, "newRotation"); }

void EnemyRayCast::newRotation() { swingTo(360 - kSweepYaw, "Rotation"); }

void EnemyRayCast::swingTo(float yaw, const char* next) {
    engine::Tweens::localRotateTo(transform(), engine::Vec3(0, yaw, 0), kSwingTime)
        .setAxes(engine::AxisSet::Y())
        .setEase(engine::Ease::Linear)
        .setOnComplete(next);
}

void EnemyRayCast::Update() {
    // The conditions that need no ray come first: a guard out of play, or a level already
    // won, costs no cast.
    Enemy* guard = guard_.get();
    if (!guard || guard->isDead || GameConstants::isLevelComplete) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), hit, kRange)) return;
    if (!hit.collider->CompareTag(Tags::player)) return;
    engine::Debug::log("Player is Detected by Enemy: " + guard->name());
    GameConstants::isPlayerVisible = true;
    if (engine::GameObject* g = engine::GameObject::Find(Objects::gameOverScript))
        if (auto* over = g->getComponent<GameOverScript>()) over->MissionFailed(kFailureDelay);
}

}  // namespace game
