#pragma once
// GamePlayScript: the mission controller of the gameplay scene, on the object named
// "GamePlayScript". On creation it sets up the level held in GameConstants::LevelNo (the
// agent on the level's spawn point, the scenery groups, health, weapon ammunition); on
// its first frame it switches the level's objective object on, hides the panels that do
// not belong to the start and shows the objective (after the camera intro on level 1).
// During play it owns the agent's health bar (level 10), carries out the agent's death
// and serves the pause dialog, the objective dialog and the intro's Skip button.
//
// Every reference is set in the scene and optional: an empty one is skipped. The
// per-level arrays hold one entry per level (index LevelNo - 1); a LevelNo outside 1..10
// skips the per-level steps with one log line instead of reading past them.
//
// Main thread only. The timed sequences count scaled time, so the pause holds them.
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class WeaponSelectionScript;
class PrisonAgent;
class AnimationHandler;

class GamePlayScript : public engine::Component {
    GHOSTLINE_COMPONENT(GamePlayScript, engine::Component)
public:
    static constexpr int kWeapons = 3;
    /// Ammunition each first-person weapon gets at the level start.
    static constexpr int32_t kStartAmmo = 999;
    /// Health one guard hit takes on level 10.
    static constexpr float kHitDamage = 10;

    std::vector<engine::Ref<engine::GameObject>> levelObjectivesArray;  ///< one per level
    std::vector<engine::Ref<engine::GameObject>> levelSpawnPoints;      ///< one per level: the agent's start pose
    engine::Ref<engine::GameObject> gamePause_Dialog;
    engine::Ref<engine::GameObject> gameOver_Dialog;      ///< the end dialog; hidden at the start
    engine::Ref<engine::GameObject> gameObjective_Dialog; ///< closed by OK
    /// Shows the level's objective picture; its parent object is the objective panel.
    engine::Ref<engine::Image> objectiveBackGround;
    std::vector<engine::AssetRef<engine::Sprite>> objectiveImages_Sprite;  ///< one per level
    engine::Ref<engine::GameObject> TPS_UI;  ///< third-person control overlay
    engine::Ref<engine::GameObject> FPS_UI;  ///< first-person control overlay
    engine::Ref<engine::GameObject> fps_Player;
    engine::Ref<engine::GameObject> tps_Player;  ///< carries TPS and an Animator with the bool "Dead"
    /// Its changeFTPS says which overlay is the current mode's; its button is shown on OK.
    engine::Ref<WeaponSelectionScript> weaponSelectionScript;
    engine::Ref<engine::GameObject> crossHair_Image;  ///< an object with an Image
    engine::Ref<engine::GameObject> lockMainObject;
    engine::Ref<engine::GameObject> lockMainCanvas;
    engine::Ref<engine::GameObject> level1Static;  ///< switched on on every level but 1
    engine::Ref<engine::GameObject> level2Static;  ///< switched off on level 2
    engine::Ref<engine::GameObject> level4Static;  ///< switched on on every level but 4
    engine::Ref<engine::GameObject> level6Static;  ///< switched on on level 6
    engine::Ref<engine::Text> objective;           ///< shows the short objective
    std::vector<engine::Ref<engine::GameObject>> allWeapon;  ///< the three first-person weapons
    std::vector<std::string> shortObjective{
        "Hack Security System",  "Take Out Sniper",      "Clearing Yards",
        "Transfer private Data", "Disable Secuirty Camera", "Steal Files From Office",
        "Clear Prison 1st Floor", "Get Your Agent from prison", "Secure the Agent",
        "Reach to the Helipad"};
    engine::Ref<engine::AudioSource> button;  ///< click sound
    engine::Ref<PrisonAgent> prisonAgent;     ///< started running by OK on level 9
    engine::Ref<engine::Image> healthBarBg;   ///< its object is shown on level 10 only
    engine::Ref<engine::Image> greenHealthBar;
    float totalHealth = 100;
    float currentHealth = 0;  ///< set to totalHealth on creation
    engine::Ref<engine::AudioSource> playerDeathSound;
    /// The level-1 intro camera; its object carries the Animation with "cameraAnimation".
    engine::Ref<AnimationHandler> animationHandler;
    engine::Ref<engine::GameObject> tpsCamera;
    engine::Ref<engine::GameObject> skipbutton;
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::GameObject> hintButotn;
    engine::Ref<engine::GameObject> toturial_UI;

    void Awake() override;
    void Start() override;

    /// Shows the level's objective: third-person camera on, objective panel and picture
    /// shown, tutorial overlay hidden. Called at the end of the level-1 intro and at once
    /// on the other levels.
    void Display_Objective();
    /// Kept for the destinations, which call it; does nothing.
    void Show_3rd_Objective();
    /// One guard hit on the agent (level 10): 10 health off; the hit that empties the
    /// bar kills the agent.
    void SetDamage();

    // Button operations.
    void Skip();
    void Pause_Button_OnClick();
    void Resume_Button_OnClick();
    void Restart_Button_OnClick();
    void Home_Button_OnClick();
    void Ok_Button_OnClick();

private:
    void PlayerDeath();
    /// The overlay of the current mode: FPS_UI in first person, else TPS_UI.
    engine::GameObject* modeOverlay() const;
    /// The parent object of objectiveBackGround, or nullptr.
    engine::GameObject* objectivePanel() const;
    void showObjectivePanel();
    /// LevelNo - 1 when LevelNo is a level, else -1.
    static int levelIndex();
    engine::Sequence ShowSkipButton();
    engine::Sequence StartIntro();
};

}  // namespace game
