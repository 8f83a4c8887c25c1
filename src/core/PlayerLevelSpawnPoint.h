#pragma once
// PlayerLevelSpawnPoint: on its first frame, puts `playerModel` on the current level's
// spawn point (its world position and Euler angles). The level is GameConstants::LevelNo,
// copied into newLevel_Number; the spawn point is spawnPoints[newLevel_Number - 1].
// A level with no spawn point in the list (a short list, an empty entry, a LevelNo
// outside it) leaves the model where it is, with one log line.
//
// References are set in the scene and optional. Acts once. Main thread only.
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

class PlayerLevelSpawnPoint : public engine::Component {
    GHOSTLINE_COMPONENT(PlayerLevelSpawnPoint, engine::Component)
public:
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;  ///< one per level, index LevelNo - 1
    engine::Ref<engine::GameObject> playerModel;               ///< the object placed
    int32_t newLevel_Number = 0;  ///< the level used; copied from LevelNo on the first frame

    void Start() override;
};

}  // namespace game
