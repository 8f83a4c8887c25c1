/*
 * Turns the first matching trigger entry into a one-time chain: latch, hide the agent, run the
 * subclass hook, report success, then show the goal display and start the camera tween. Whatever
 * the hook sets is in place before MissionSuccessful is called.
 */
#include "guidance/DestinationZone.h"

#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "core/ObjectSwitch.h"
#include "platform/motion/Tweens.h"

namespace game {

GHOSTLINE_REFLECT(DestinationZone, t) {
    t.field("gameOverScript", &DestinationZone::gameOverScript)
        .field("destinationStay_Object", &DestinationZone::destinationStay_Object)
        .field("finalDestinationCamera", &DestinationZone::finalDestinationCamera);
}

engine::GameObject& ancestorOf(engine::GameObject& g, int levels) {
    engine::Transform* t = &g.transform();
    // Stops early at the root, so a collider on a parentless object yields that object itself.
    for (int i = 0; i < levels && t->parent(); ++i) t = t->parent();
    return t->gameObject();
}

void DestinationZone::OnTriggerEnter(engine::Collider& other) {
    if (reached_ || !other.gameObject().CompareTag(Tags::player)) return;
    reached_ = true;
    ancestorOf(other.gameObject(), 2).SetActive(false);
    onArrival();
    if (gameOverScript) gameOverScript->MissionSuccessful();
    show(destinationStay_Object);
    if (engine::GameObject* camera = finalDestinationCamera) {
        // The end point is fixed from the camera's x on arrival: starting at 10, it sways between
        // 10 and 14.
        engine::Transform& t = camera->transform();
        engine::Tweens::moveX(t, t.position().x + kSwayDistance, kSwaySeconds)
            .setEase(engine::Ease::Linear)
            .setLoops(-1, engine::TweenLoop::Yoyo);
    }
}

}  // namespace game
