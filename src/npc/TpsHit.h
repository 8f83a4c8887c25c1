#pragma once
// TpsHit: sits on one of the agent's strike volumes (a hand or a leg trigger, open only
// while a punch or kick lands). When it touches a guard's hit volume it damages the guard
// by its hit type (hand 5, leg 10; a head volume takes 1000 whatever the type), or, when
// the guard's health is already spent, kills it. So a guard always takes one more strike
// after its health reaches 0: a strike to the head of an unaware guard, then any strike,
// is the stealth take-down. Anything that is not a guard's hit volume is ignored.
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

enum class HitTpe : int32_t { hand = 0, leg = 1 };
GHOSTLINE_ENUM(HitTpe, {"hand", 0}, {"leg", 1})

class TpsHit : public engine::Component {
    GHOSTLINE_COMPONENT(TpsHit, engine::Component)
public:
    static constexpr float kHandDamage = 5;
    static constexpr float kLegDamage = 10;

    HitTpe hitType = HitTpe::hand;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
