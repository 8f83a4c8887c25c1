#pragma once
// HealthPickup: a health item the first-person player uses. It is reached through the
// object message "PickUpItem" with the user's object: below full health the user is
// healed by healthToAdd, pickupSound plays at the pickup and the pickup goes (when
// removeOnUse); at full health only fullSound plays and the pickup stays.
#include "platform/audio/AudioClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace game {

class HealthPickup : public engine::Component {
    GHOSTLINE_COMPONENT(HealthPickup, engine::Component)
public:
    float healthToAdd = 25;
    bool removeOnUse = true;
    engine::AssetRef<engine::AudioClip> pickupSound, fullSound;  ///< either may be absent
    engine::AssetRef<engine::Texture> healthPickupReticle;       ///< not used

private:
    void PickUpItem(engine::GameObject* user);
};

}  // namespace game
