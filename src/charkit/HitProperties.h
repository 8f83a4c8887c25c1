#pragma once
// HitProperties: a character's melee hit settings, copied onto the weapon it takes up.
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct HitProperties {
    bool useRecoil = true;         ///< swings can recoil off blocking geometry
    float recoilMaxDistance = 1;   ///< world units the recoil probe reaches
    int32_t hitRecoilLayer = 1;    ///< layer mask of blocking geometry (the default layer only)
    std::vector<std::string> hitDamageTags{"Enemy"};  ///< tags a swing damages; empty: any
    GHOSTLINE_RECORD(HitProperties)
};

}  // namespace game
