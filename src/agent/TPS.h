#pragma once
// TPS: the agent's mission layer on the third-person player object. The third-person kit
// moves, crouches, vaults and climbs the agent; TPS adds what the missions need:
//
//  * the tagged zones the agent touches (trigger enter / stay / exit, and the solid ladder
//    ends): they show and hide the action, door, hack-door and task buttons, remember in
//    `doorObject` the door leaf or terminal zone in reach, start an elevator ride, or end
//    the level successfully (a zone that ends the level or starts a ride switches itself
//    off in the same step, so it acts once);
//  * the visibility meter: its fill rises by 0.15 per second while the agent is inside a
//    "visibilty" zone and falls by 0.2 per second otherwise; a full meter fails the
//    mission (isPlayerVisible, dialog 0.3 s later) and drops back to 0 in that frame;
//    once the mission has ended (isGameOver) it no longer rises, so it reports once;
//  * the buttons of the lockpicked door, the security door, the four terminal tasks, the
//    switch to first person and standing up, and the callbacks the lock and the tasks make
//    when they finish;
//  * StopEnemyFiring at the agent's death (the mission controller calls it).
//
// TPS never reads the level number: the scene decides which zones each level has. It
// does nothing while its object is off (first-person mode). Every reference is set in the
// scene and optional: an empty one is skipped. Main thread only; the timed steps (the
// voice cue's re-arm after 1.5 s, the lock clean-up 2 s after a door opened, the stand
// button's 0.2 s) count scaled time.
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
class ButtonsHintScript;
class PlayerWeapons;
class GameOverScript;
class LockPinScript;
class DifficultyManagerScript;
class PinHitScript;
class SecurityDoor;
class SecurityHacking;
class DataTransferScript;
class CameraDisbleScript;
class ElevatorWorking;
class StealingFile;

class TPS : public engine::Component {
    GHOSTLINE_COMPONENT(TPS, engine::Component)
public:
    /// Meter rise per second of exposure and fall per second out of the zones.
    static constexpr float kMeterRise = 0.15f;
    static constexpr float kMeterFall = -0.2f;
    /// Above this fill the meter's background turns red (exactly 0.6 is still green).
    static constexpr float kMeterDanger = 0.6f;
    /// Seconds before the voice cue may play again.
    static constexpr float kCueRearm = 1.5f;
    /// Door leaves turn over this many seconds; the angles are degrees.
    static constexpr float kDoorTurnSeconds = 5;
    static constexpr float kPickedDoorTurnY = -90;
    static constexpr float kPickedDoorTurnX = 80;
    static constexpr float kHackedDoorTurnY = -70;

    engine::Ref<WeaponSelectionScript> weaponSelectionScript;  ///< its button goes with the overlay
    engine::Ref<ButtonsHintScript> buttonHint_Script;          ///< its hint button goes with the overlay
    engine::Ref<PlayerWeapons> playerWeaponScript;             ///< the first-person weapon manager
    engine::Ref<GameOverScript> gameOverScript;
    engine::Ref<engine::GameObject> fps_Player_Parent;
    engine::Ref<engine::GameObject> fps_Player;
    engine::Ref<engine::GameObject> fps_Player_camera;  ///< its child 0 carries the first-person effect
    engine::Ref<engine::GameObject> tpsCamera;          ///< carries the kit's camera controller and an effect
    engine::Ref<engine::GameObject> tps_Player;
    engine::Ref<engine::GameObject> fps_UI;
    engine::Ref<engine::GameObject> tps_UI;
    engine::Ref<engine::GameObject> securityDoorHacking_UI;
    engine::Ref<engine::GameObject> securityHacking_UI;
    engine::Ref<engine::GameObject> dataTransfer_UI;
    engine::Ref<engine::GameObject> cameraDisable_UI;
    engine::Ref<engine::GameObject> fileStealing_UI;
    engine::Ref<engine::GameObject> crouch_Button;
    engine::Ref<engine::GameObject> stand_Button;
    engine::Ref<engine::GameObject> action_Button;
    engine::Ref<engine::GameObject> door_Button;
    engine::Ref<engine::GameObject> hackDoorButton;
    engine::Ref<engine::GameObject> securityHacking_Button;
    engine::Ref<engine::GameObject> dataTransfer_Button;
    engine::Ref<engine::GameObject> cameraDisable_Button;
    engine::Ref<engine::GameObject> fileSteal_Button;
    /// The door leaf or terminal zone in reach; set by the zones, empty at the start.
    engine::Ref<engine::GameObject> doorObject;
    engine::Ref<engine::Image> visibilityBg_Image;
    engine::AssetRef<engine::Sprite> greenBgBar_Sprite;
    engine::AssetRef<engine::Sprite> redBgBar_Sprite;
    /// The meter: its fill amount (0..1) is the meter level.
    engine::Ref<engine::Image> whiteProgressBar_Image;
    engine::Ref<engine::Text> visibilityText;
    /// The number shown before the first meter step.
    float visibiltyPercentage = 0;
    /// Meter level to shown number.
    int32_t visibiltyOffset = 100;
    engine::Ref<engine::GameObject> lockMainObject;
    engine::Ref<engine::GameObject> lockCamera;
    engine::Ref<engine::GameObject> lockMainCanvas;
    engine::Ref<LockPinScript> lockPinScript;
    engine::Ref<DifficultyManagerScript> difficultyManagerScript;
    engine::Ref<PinHitScript> pinHitScript;
    engine::Ref<SecurityDoor> securityDoor_Script;
    engine::Ref<SecurityHacking> securityHacking_Script;
    engine::Ref<DataTransferScript> dataTransfer_Script;
    engine::Ref<CameraDisbleScript> cameraDisableScript;
    engine::Ref<ElevatorWorking> elevatorWorking_Script;
    engine::Ref<StealingFile> stealingFiles_Script;
    /// The level's guards (each with an Enemy); an entry may be empty.
    std::vector<engine::Ref<engine::GameObject>> Enemies;
    engine::Ref<engine::AudioSource> button;              ///< click sound
    engine::Ref<engine::AudioSource> stayInvisible_Clip;  ///< voice cue on entering a visibility zone
    /// The voice cue may play.
    bool invisibleSoundBool = true;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // Callbacks of the lock and the tasks.
    /// The lock is picked: agent view back, door zone off, the leaf turns over 5 s, and
    /// 2 s later the lock is reset and, 0.3 s after that, hidden.
    void OpenTheDoor();
    /// The security door's hack is done: overlay back, door zone off, the leaf turns.
    void DoorIsHacked();
    void SecurityIsHacked_Completly();
    void DataTransfered_Completly();
    void CameraDisabled_Completly();
    void fileStolen_Completly();
    /// The agent died: every guard stops firing, the camera controller goes off and the
    /// camera drops 2 units. Called by the mission controller.
    void StopEnemyFiring();

    // Button operations.
    void UnlockTheDoor();
    void LockBackButton();
    void HackingScurityDoor();
    void SecurityHacking_Button_OnClick();
    void DataTransfer_Button_OnClick();
    void CameraDisabling_Button_OnClick();
    void FileStealing_Button_OnClick();
    void SwitchToFPS();
    /// Crouching is the kit's (its own button operation); nothing to do here.
    void CrouchButton_OnClick();
    /// 0.2 s later: stand button hidden, crouch button shown.
    void StandButton_OnClick();

private:
    enum class Zone : uint8_t;
    static Zone zoneOf(const std::string& tag);
    void meterStep(float dt);
    void delayedSuccess();
    /// Hides the overlay and the weapon-choice and hint buttons (a panel takes the screen).
    void hideOverlay();
    void showWeaponAndHintButtons(bool show);
    void startTask(engine::GameObject* taskButton, engine::GameObject* panel);
    void taskDone(engine::GameObject* panel, engine::GameObject* taskButton);
    /// Switches off the door zone (the parent of doorObject): its box trigger and child 1.
    void disableDoorZone();
    void forEachGuard(void (*call)(engine::GameObject&));
    engine::Sequence CueRearm();
    engine::Sequence LockReset();
    engine::Sequence StandUp();
};

}  // namespace game
