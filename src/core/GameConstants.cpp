/*
 * Makes the static mission state reachable by name and resets part of it between missions. The
 * first reflection block is empty because the class has no instance fields; the state is
 * registered in the static-field block instead.
 */
#include "core/GameConstants.h"

#include "platform/scene/StaticFields.h"

namespace game {

GHOSTLINE_REFLECT(GameConstants, t) {}

GHOSTLINE_STATIC_FIELDS(GameConstants, s) {
    s.field("isGameOver", &GameConstants::isGameOver)
        .field("isGamePause", &GameConstants::isGamePause)
        .field("isLevelComplete", &GameConstants::isLevelComplete)
        .field("isPlayerKilled", &GameConstants::isPlayerKilled)
        .field("isPlayerVisible", &GameConstants::isPlayerVisible)
        .field("isEnemyAlerted", &GameConstants::isEnemyAlerted)
        .field("isAgentKilled", &GameConstants::isAgentKilled)
        .field("goToHome", &GameConstants::goToHome)
        .field("LevelNo", &GameConstants::LevelNo)
        .range(1, 11)  // 11 once the last level is won; the spawn point subtracts one
        .field("weaponName", &GameConstants::weaponName)
        .field("weaponIndex", &GameConstants::weaponIndex)
        .field("visiable", &GameConstants::visiable);
}

// LevelNo, the weapon choice, isGamePause and goToHome are left as they are too, so a button that
// needs one of them changed must set it itself.
void GameConstants::clearMissionFlags() {
    isGameOver = false;
    isPlayerKilled = false;
    isPlayerVisible = false;
    isEnemyAlerted = false;
    isAgentKilled = false;
    visiable = false;
}

}  // namespace game
