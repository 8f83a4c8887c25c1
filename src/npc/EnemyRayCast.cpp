#include "npc/EnemyRayCast.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "npc/Enemy.h"
#include "npc/PlayerColliders.h"
#include "platform/motion/Tweens.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

#include <cmath>

namespace game {

GHOSTLINE_REFLECT(EnemyRayCast, t) {
    t.field("warningClip", &EnemyRayCast::warningClip)
        .op("Rotation", &EnemyRayCast::Rotation)
        .op("newRotation", &EnemyRayCast::newRotation);
}

void EnemyRayCast::Start() {
    engine::Transform* parent = transform().parent();
    guard_ = parent ? parent->gameObject().getComponent<Enemy>() : nullptr;
    players_ = &gameObject().engine().subsystem<PlayerColliders>();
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

namespace {
/// An angle in radians wrapped to (-pi, pi].
float wrapPi(float a) {
    a = std::remainder(a, 2 * engine::math::kPi);
    return a <= -engine::math::kPi ? a + 2 * engine::math::kPi : a;
}
}  // namespace

void EnemyRayCast::turnTo(engine::Vec3 forward) {
    hadHeading_ = hasHeading_;
    previousForward_ = lastForward_;
    hasHeading_ = true;
    lastForward_ = forward;
}

engine::Vec3 EnemyRayCast::lookDirection(const Enemy& guard, engine::Vec3 origin) const {
    const engine::Vec3 forward = lastForward_;
    if (!hadHeading_ || !guard.player) return forward;
    // Headings about world up, worked out only for an eye that may cast.
    const float heading = std::atan2(forward.x, forward.z);
    const float previous = std::atan2(previousForward_.x, previousForward_.z);
    // The eye turns up to 4 degrees a frame, more than a distant agent is wide: a ray
    // only along each frame's forward axis can step over him, and at a steady frame rate
    // it steps over the same bearings every swing. When the arc swept since the last
    // frame passed over the agent, the ray goes where it passed him.
    const engine::Vec3 to = guard.player->position() - origin;
    const float bearing = std::atan2(to.x, to.z);
    const float swept = wrapPi(heading - previous);
    const float offset = wrapPi(bearing - previous);
    const bool passed = std::fabs(swept) < engine::math::kPi / 2 && offset * swept >= 0 &&
                        std::fabs(offset) <= std::fabs(swept);
    if (!passed) return forward;
    return engine::math::angleAxis(wrapPi(bearing - heading) * engine::math::kRad2Deg, engine::math::kUp) * forward;
}

bool EnemyRayCast::onScreen() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    // The eye sits at the guard's head: what the player would notice.
    const engine::Vec3 v = camera->WorldToViewportPoint(transform().position());
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool EnemyRayCast::isWarning() const {
    return !seen_ && warnedAt_ >= 0 &&
           static_cast<double>(engine::Time::time()) - lastSighting_ <= static_cast<double>(kWarningMemory);
}

bool EnemyRayCast::sightingCounts(const Enemy& guard) {
    const double now = static_cast<double>(engine::Time::time());
    const bool remembered = warnedAt_ >= 0 && now - lastSighting_ <= kWarningMemory;
    lastSighting_ = now;
    if (onScreen()) return true;
    if (!remembered) {
        warnedAt_ = now;
        engine::Debug::log("Enemy behind the player warns: " + guard.name());
        if (warningClip) engine::AudioSource::PlayClipAtPoint(warningClip.get(), transform().position());
        return false;
    }
    return now - warnedAt_ >= kOffScreenGrace;
}

void EnemyRayCast::Update() {
    // The conditions that need no ray come first: a guard out of play, or a level already
    // won, costs no cast.
    Enemy* guard = guard_.get();
    if (!guard || guard->isDead || GameConstants::isLevelComplete) return;
    // The sweep's heading is kept every frame, cast or not: the next frame's swept arc
    // starts from it.
    turnTo(transform().forward());
    const engine::Vec3 origin = transform().position();
    // A ray that cannot reach anything the eye takes for the player need not be cast:
    // nothing of his within reach, or nothing along this frame's ray.
    if (!players_->anyWithin(origin, kRange)) return;
    const engine::Vec3 direction = lookDirection(*guard, origin);
    if (!players_->mayMeet(origin, direction, kRange)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, kRange)) return;
    if (!hit.collider->CompareTag(Tags::player)) return;
    if (!sightingCounts(*guard)) return;
    seen_ = true;
    engine::Debug::log("Player is Detected by Enemy: " + guard->name());
    GameConstants::isPlayerVisible = true;
    if (engine::GameObject* g = engine::GameObject::Find(Objects::gameOverScript))
        if (auto* over = g->getComponent<GameOverScript>()) over->MissionFailed(kFailureDelay);
}

}  // namespace game
