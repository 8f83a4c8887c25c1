/*
 * Moves one model to the pose of the current level's spawn point, with entry guarding the lookup.
 */
#include "core/PlayerLevelSpawnPoint.h"

#include "core/GameConstants.h"
#include "core/ObjectSwitch.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Transform.h"

namespace game {

GHOSTLINE_REFLECT(PlayerLevelSpawnPoint, t) {
    t.field("spawnPoints", &PlayerLevelSpawnPoint::spawnPoints)
        .field("playerModel", &PlayerLevelSpawnPoint::playerModel)
        .field("newLevel_Number", &PlayerLevelSpawnPoint::newLevel_Number);
}

void PlayerLevelSpawnPoint::Start() {
    newLevel_Number = GameConstants::LevelNo;
    // Level 3 reads element 2; level 0 asks for -1 and gets an empty value, which takes the
    // logging branch.
    engine::GameObject* spawn = entry(spawnPoints, newLevel_Number - 1);
    if (!spawn) {
        engine::Debug::log("PlayerLevelSpawnPoint on " + gameObject().name() + ": no spawn point for level " +
                           std::to_string(newLevel_Number));
        return;
    }
    // Unlike a missing spawn point, a missing model ends the setup without a log line.
    if (!playerModel) return;
    playerModel->transform().setPosition(spawn->transform().position());
    playerModel->transform().setEulerAngles(spawn->transform().eulerAngles());
}

}  // namespace game
