#pragma once
// TpsHit: sits on one of the agent's strike volumes (a hand or a leg trigger, open only
// while a punch or kick lands). When it touches a guard's hit volume it damages the guard
// by its hit type (hand 5, leg 10; a head volume takes 1000 whatever the type), or, when
// the guard's health is already spent, kills it. So a guard always takes one more strike
// after its health reaches 0: a strike to the head of an unaware guard, then any strike,
// is the stealth take-down. Anything that is not a guard's hit volume is ignored.
//
// A guard's bones are his hit volumes, so one blow may touch several of them (a fist
// meets the chest and an arm in the same step): on a StrikeVolume, each blow counts once
// a guard, except that a head it reaches later in the same blow still counts as the head.
#include "platform/scene/Component.h"

#include <array>
#include <cstdint>

namespace game {

class Enemy;

enum class HitTpe : int32_t { hand = 0, leg = 1 };
GHOSTLINE_ENUM(HitTpe, {"hand", 0}, {"leg", 1})

class TpsHit : public engine::Component {
    GHOSTLINE_COMPONENT(TpsHit, engine::Component)
public:
    static constexpr float kHandDamage = 5;
    static constexpr float kLegDamage = 10;

    HitTpe hitType = HitTpe::hand;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// Whether this contact is a new hit of the current blow (and notes it).
    bool firstOfBlow(const Enemy* guard, bool head);
    struct Struck {
        const Enemy* guard = nullptr;
        bool head = false;
    };
    int32_t blow_ = -1;                ///< the strike volume's count of the current blow
    std::array<Struck, 4> struck_{};   ///< guards this blow has hit
    size_t struckCount_ = 0;
};

}  // namespace game
