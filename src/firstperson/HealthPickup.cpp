/*
 * Answers a use message by healing the user and playing a sound, with the player's hit points
 * deciding which of the two outcomes runs.
 */
#include "firstperson/HealthPickup.h"

#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(HealthPickup, t) {
    t.field("healthToAdd", &HealthPickup::healthToAdd)
        .field("removeOnUse", &HealthPickup::removeOnUse)
        .field("pickupSound", &HealthPickup::pickupSound)
        .field("fullSound", &HealthPickup::fullSound)
        .field("healthPickupReticle", &HealthPickup::healthPickupReticle)
        .op("PickUpItem", &HealthPickup::PickUpItem);
}

void HealthPickup::PickUpItem(engine::GameObject* user) {
    auto* player = user ? user->getComponent<engine::FirstPersonPlayer>() : nullptr;
    // A missing user, or one without a player component, leaves the pickup untouched and silent.
    if (!player) return;
    const engine::Vec3 at = transform().position();
    if (player->hitPoints < player->maximumHitPoints) {
        player->HealPlayer(healthToAdd);
        // The clip plays at a point in the world rather than from a source on this object, which
        // may be destroyed on the next line.
        engine::AudioSource::PlayClipAtPoint(pickupSound.get(), at, 0.75f, 1, 1);
        if (removeOnUse) gameObject().engine().Destroy(&gameObject());
    } else {
        engine::AudioSource::PlayClipAtPoint(fullSound.get(), at, 0.75f, 1, 1);
    }
}

}  // namespace game
