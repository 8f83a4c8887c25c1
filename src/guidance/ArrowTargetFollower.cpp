/*
 * Turns the pointer towards the current level's target.
 */
#include "guidance/ArrowTargetFollower.h"

#include "core/GameConstants.h"
#include "core/ObjectSwitch.h"

namespace game {

GHOSTLINE_REFLECT(ArrowTargetFollower, t) {
    t.field("TargetPositionForFiring", &ArrowTargetFollower::TargetPositionForFiring);
}

void ArrowTargetFollower::Update() {
    // Levels count from 1 and entries from 0, so level 3 uses entry 2.
    if (engine::Transform* target = entry(TargetPositionForFiring, GameConstants::LevelNo - 1))
        transform().LookAt(*target);
}

}  // namespace game
