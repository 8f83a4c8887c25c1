/*
 * Turns an object into a one-shot crush hazard: Awake makes sure it has a volume, and the trigger
 * callback deals the damage, with fxPlayed as the latch.
 */
#include "agent/ElevatorCrushCollider.h"

#include "core/GameNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(ElevatorCrushCollider, t) {
    t.field("squishSnd", &ElevatorCrushCollider::squishSnd).field("fxPlayed", &ElevatorCrushCollider::fxPlayed);
}

void ElevatorCrushCollider::Awake() {
    // An existing collider is kept as it is, trigger or not.
    if (gameObject().getComponent<engine::Collider>()) return;
    gameObject().addComponent<engine::BoxCollider>()->isTrigger = true;
}

void ElevatorCrushCollider::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& g = other.gameObject();
    if (fxPlayed || !g.CompareTag(Tags::player)) return;
    auto* player = g.getComponent<engine::FirstPersonPlayer>();
    // Returning before fxPlayed is set keeps the agent from using up the single crush.
    if (!player) return;
    player->ApplyDamage(player->maximumHitPoints + 1);
    engine::AudioSource::PlayClipAtPoint(squishSnd.get(), g.transform().position(), 0.75f, 1, 1);
    fxPlayed = true;
}

}  // namespace game
