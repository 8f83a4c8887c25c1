#pragma once
// Process-wide mission state shared by both scenes. Initialised once at start-up and kept
// across scene loads until the process ends; never saved. The per-mission flags are
// cleared only by the buttons that leave a mission, never by a scene load.
#include "platform/scene/Component.h"

#include <string>

namespace game {

class GameConstants : public engine::Component {
    GHOSTLINE_COMPONENT(GameConstants, engine::Component)
public:
    /// The missions of the game: levels 1 to kLevelCount.
    static constexpr int32_t kLevelCount = 10;
    /// The mission where the guards fire at the rescued agent and he can die.
    static constexpr int32_t kRescueLevel = 9;

    static inline bool isGameOver = false;       ///< the current mission has ended
    static inline bool isGamePause = false;      ///< the pause dialog is open
    static inline bool isLevelComplete = false;  ///< the current mission has succeeded
    static inline bool isPlayerKilled = false;   ///< the agent was killed
    static inline bool isPlayerVisible = false;  ///< the agent was seen (meter full or a guard's eye)
    static inline bool isEnemyAlerted = false;   ///< a guard found a dead guard
    static inline bool isAgentKilled = false;    ///< the agent to be rescued (level 9) was killed
    static inline bool goToHome = true;          ///< the menu scene opens on its main menu (else level selection)
    static inline int32_t LevelNo = 1;           ///< current level 1..10; 11 after the tenth is won
    static inline std::string weaponName = "M1911";  ///< "M1911", "MP5" or "M200"
    static inline int32_t weaponIndex = 0;           ///< 0, 1, 2 for the names above
    static inline bool visiable = false;         ///< the agent is inside a visibility zone

    /// Clears what a mission left of how it was going: isGameOver, isPlayerKilled,
    /// isPlayerVisible, isEnemyAlerted, isAgentKilled and visiable. isLevelComplete is
    /// not among them (the end dialog's Restart reads it first). For the buttons that
    /// leave a mission.
    static void clearMissionFlags();
};

}  // namespace game
