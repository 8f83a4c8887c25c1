#pragma once
// The shared vocabulary: settings keys, scene names, the objects found by name and the
// tags that several components compare. Written once here so a typo cannot split a key.
#include <string>
#include <string_view>

namespace game {

namespace Keys {
inline constexpr std::string_view unlockLevel = "unlocklevel";  ///< highest unlocked level 1..11, never lowered
inline constexpr std::string_view priceMoney = "pricemoney";    ///< the player's money
inline constexpr std::string_view rateUs = "rateus";            ///< successes counted toward the rating prompt
inline constexpr std::string_view isRated = "israted";          ///< 1 once the review button was pressed
inline constexpr std::string_view firstTime = "FirstTime";      ///< 1 once the game has started once
/// "damage" followed by the weapon slot 0..3 (0 none, 1 "M1911", 2 "MP5", 3 "M200").
inline std::string damage(int slot) { return "damage" + std::to_string(slot); }
// The player's settings (ours, not part of the saved progress): volumes in percent,
// absent meaning 100; full screen 0 or 1.
inline constexpr std::string_view soundVolume = "soundvolume";
inline constexpr std::string_view musicVolume = "musicvolume";
inline constexpr std::string_view fullscreen = "fullscreen";
}  // namespace Keys

namespace Scenes {
inline constexpr std::string_view mainMenu = "MainMenu";
inline constexpr std::string_view gamePlay = "GamePlay";
}  // namespace Scenes

namespace Objects {
inline constexpr std::string_view gameOverScript = "GameOverScript";
inline constexpr std::string_view gamePlayScript = "GamePlayScript";
}  // namespace Objects

namespace Tags {
inline constexpr std::string_view player = "Player";
inline constexpr std::string_view variableManager = "VariableManager";
inline constexpr std::string_view lockpick = "Lockpick";
inline constexpr std::string_view goodPin = "GoodPin";
inline constexpr std::string_view badPin1 = "BadPin1";
inline constexpr std::string_view badPin2 = "BadPin2";
inline constexpr std::string_view badPin3 = "BadPin3";
inline constexpr std::string_view badPin4 = "BadPin4";
inline constexpr std::string_view badPin5 = "BadPin5";
inline constexpr std::string_view fireTimer = "fireTimer";
inline constexpr std::string_view breakLightSound = "breaklightsound";
inline constexpr std::string_view level9 = "level9";
// The agent's trigger zones.
inline constexpr std::string_view visibilty = "visibilty";
inline constexpr std::string_view enemyStartFiring = "enemystartfiring";
inline constexpr std::string_view doorCrack = "doorcrack";
inline constexpr std::string_view prison = "prison";
inline constexpr std::string_view doorHacking = "doorhacking";
inline constexpr std::string_view securityHacking = "securityhacking";
inline constexpr std::string_view dataTransfering = "datatransfering";
inline constexpr std::string_view cameraDisable = "cameradisable";
inline constexpr std::string_view elevator = "elevator";
inline constexpr std::string_view elevator2 = "elevator2";
inline constexpr std::string_view fileSteal = "filesteal";
inline constexpr std::string_view jumpOver = "JumpOver";
inline constexpr std::string_view climbUp = "ClimbUp";
inline constexpr std::string_view stepUp = "StepUp";
inline constexpr std::string_view level2 = "level2";
inline constexpr std::string_view level3 = "level3";
inline constexpr std::string_view level10 = "level10";
inline constexpr std::string_view enterLadderBottom = "EnterLadderBottom";
inline constexpr std::string_view enterLadderTop = "EnterLadderTop";
}  // namespace Tags

}  // namespace game
