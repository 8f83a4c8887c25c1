#pragma once
// PlayerWeapons: the first-person weapon manager, on the weapon rig. It keeps the weapons
// of the player as slots (0: empty-handed), switches between them with the weapons'
// sprint clips, the camera's "CameraSwitch" clip and the change sound, cycles to the
// previous or next carried weapon with wrap-around, takes direct slot keys, throws a
// weapon away as a physics object, drops the weapon in hand when the player dies, and
// keeps the rig at the camera.
//
// Input is handled only from 2 s after the level load, and not during a switch (0.87 s)
// or a sprint change (0.44 s). A switch in the first 2 s after the load plays no sound or
// camera clip and does not wait.
//
// Bad content is skipped with a log line, never a crash: an empty weapon list, a slot
// outside it, or a slot without a weapon behaviour.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class AudioSource;
class FirstPersonPlayer;
class FirstPersonSights;
class FirstPersonWalker;
class WeaponBehavior;
}  // namespace engine

namespace game {

class CameraKick;
class InputControl;

class PlayerWeapons : public engine::Component {
    GHOSTLINE_COMPONENT(PlayerWeapons, engine::Component)
public:
    /// Seconds a weapon switch blocks input; seconds a sprint change blocks it.
    static constexpr float kSwitchBlock = 0.87f, kSprintBlock = 0.44f;
    /// Seconds after the level load before input counts and switches show.
    static constexpr float kSettleTime = 2;

    engine::Ref<InputControl> InputComponent;
    engine::Ref<engine::FirstPersonWalker> FPSWalkerComponent;
    engine::Ref<engine::FirstPersonPlayer> FPSPlayerComponent;
    engine::Ref<engine::WeaponBehavior> CurrentWeaponBehaviorComponent;
    engine::Ref<engine::FirstPersonSights> IronsightsComponent;
    engine::Ref<CameraKick> CameraKickComponent;
    engine::Ref<engine::Animation> WeaponMeshAnimationComponent, WeaponObjAnimationComponent,
        CurWeaponObjAnimationComponent, CameraAnimationComponent;
    int32_t firstWeapon = 1;   ///< slot selected on the first frame
    int32_t backupWeapon = 1;  ///< the slot fallen back on after throwing the last other weapon
    int32_t maxWeapons = 10;
    int32_t totalWeapons = 0;  ///< carried weapons in slots 1 and up that count toward the total
    int32_t currentWeapon = 0; ///< slot in hand
    std::vector<engine::Ref<engine::GameObject>> weaponOrder;  ///< weapon objects by slot
    engine::Ref<engine::GameObject> playerObj, cameraObj, weaponObj;
    engine::Ref<engine::GameObject> ammoGuiObj, ammoGuiObjInstance;
    engine::Color waterMuzzleFlashColor{1, 1, 1, 1};
    float switchTime = -10;        ///< game time the last switch started
    float sprintSwitchTime = -10;  ///< game time of the last sprint change (the walker's)
    bool switching = false, sprintSwitching = false, proneMove = false;
    bool dropWeapon = false;   ///< a weapon was thrown: the next carried one is to be taken
    bool deadDropped = false;  ///< the weapon went down with the player
    engine::AssetRef<engine::AudioClip> changesnd;
    bool audioPaused = false;
    std::vector<engine::Ref<engine::AudioSource>> aSources;
    engine::Ref<engine::AudioSource> aSource;

    /// Switches to slot `index` (timed: start it on this component).
    engine::Sequence SelectWeapon(int32_t index);
    /// Starts SelectWeapon(newIndex) on this component.
    void MyCurrentWeapon(int32_t newIndex);
    /// Throws the weapon of slot `weapon` away.
    void DropWeapon(int32_t weapon);
    void UpdateTotalWeapons();

    /// The weapon behaviour of a slot, or nullptr (outside the list, no object, none on it).
    engine::WeaponBehavior* behaviourAt(int32_t slot) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void bindKit();
    bool settled() const;
    float now() const;
    bool carried(int32_t slot) const;
    void handleInput();
    void selectPrevious();
    void selectNext();
    void startSelect(int32_t slot);
    void playSprintClip(engine::GameObject& weapon, float normalizedTime, float speed);

    engine::Ref<engine::WeaponBehavior> backupBehaviour_;
    bool selectRequested_ = false;
    bool kitBound_ = false;
};

}  // namespace game
