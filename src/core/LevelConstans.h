#pragma once
// Per-level first-person targets; element i belongs to level i + 1.
#include "core/GameConstants.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class LevelConstans : public engine::Component {
    GHOSTLINE_COMPONENT(LevelConstans, engine::Component)
public:
    /// First-person kills that end the level.
    static inline int32_t totalKills[GameConstants::kLevelCount] = {3, 3, 0, 5, 0, 0, 3, 0, 5, 0};
    /// Destroyed vehicles that must also be reached.
    static inline int32_t totalCarToDestroy[GameConstants::kLevelCount] = {0, 1, 2, 0, 3, 0, 2, 5, 0, 2};
};

}  // namespace game
