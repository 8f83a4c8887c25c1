#pragma once
// Damage: what a melee hit carries to its receiver with the "TakeDamage" object message,
// and the recoil strength of an attack.
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace game {

enum class Recoil_ID : int32_t { low = 0, medium = 1, hard = 2 };
GHOSTLINE_ENUM(Recoil_ID, {"low", 0}, {"medium", 1}, {"hard", 2})

struct Damage {
    int32_t value = 0;           ///< hit points to take
    bool ignoreDefense = false;  ///< the hit cannot be blocked
    bool activeRagdoll = false;  ///< the receiver should go limp
    engine::Ref<engine::GameObject> sender;  ///< the attacker (carrier of the equipment manager)
    Recoil_ID recoil_id = Recoil_ID::low;

    Damage() = default;
    Damage(int32_t value, bool ignoreDefense, bool activeRagdoll, engine::GameObject* sender, Recoil_ID recoil_id);
    Damage(const Damage& other) = default;
    Damage& operator=(const Damage& other) = default;
    GHOSTLINE_RECORD(Damage)
};

}  // namespace game
