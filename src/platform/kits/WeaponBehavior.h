#pragma once
// WeaponBehavior: the first-person kit's behaviour of one weapon, on each weapon object of
// the weapon rig (a descendant of the player object). While its object is active (the
// weapon in hand) it fires and reloads by the player's commands:
//
// - Fire: with rounds in the clip, not reloading and not sprinting, one shot every
//   fireRate seconds while the trigger is held (a semi-automatic needs a release between
//   shots). A shot is a physics ray cast from the camera's centre over `range`; a hit on
//   a collider whose own object has a ShotTarget hands over `damage`, reads the health
//   back and calls the death at 0 or below, and a target taken from alive to dead runs
//   onKill once; a ShotReaction there (a lamp that breaks) hears of the shot. The shot
//   shows the muzzle flash for flashTime, leaves a copy of impactMark at the point hit,
//   facing into the surface (switched on afresh each time, so its particle effects burst
//   again; hidden after impactLife while the weapon is in hand;
//   impactPoolSize copies are made once and then reused, oldest first, so that firing
//   allocates nothing), plays fireSnd from the weapon's own audio source (added on waking
//   when the object has none) and kicks the view up by recoil degrees. An empty clip clicks (emptySnd) once per
//   pull and asks for a reload.
// - Reload: the sequence "Reload" (reloadTime seconds, sights reloading meanwhile) moves
//   rounds from the reserve `ammo` into the clip, and plays the model's clip "Reload"
//   when its Animation has one. The input source's reload request is
//   taken every frame; it starts a reload when the reserve holds a round and the clip is
//   not full.
//
// The weapon manager reads and writes the carried / slot / droppable / total / drop facts.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/EventCall.h"

#include <cstdint>
#include <vector>

namespace engine {

class FirstPersonPlayer;
class FirstPersonSights;
class FirstPersonWalker;
class AudioSource;

class WeaponBehavior final : public Component {
    GHOSTLINE_COMPONENT(WeaponBehavior, Component)
public:
    // ---- weapon manager facts -------------------------------------------------------
    bool haveWeapon = true;        ///< carried
    int32_t weaponNumber = 0;      ///< slot (written by the weapon manager)
    bool droppable = true;
    bool addsToTotalWeaps = true;  ///< counts toward the carried total
    bool dropWillDupe = false;     ///< dropping would duplicate the weapon: it is not thrown
    Ref<GameObject> weaponDropObj; ///< the pickup thrown away (a template; optional)
    Ref<GameObject> weaponMesh;    ///< the model (its clips; hidden behind a scope)
    Ref<GameObject> muzzleFlash;   ///< shown for flashTime after each shot (optional)
    bool PistolSprintAnim = false; ///< sprint clip "PistolSprinting" rather than "RifleSprinting"
    bool sprintState = false;
    float meleeSwingDelay = 0;     ///< seconds; 0 for firearms

    // ---- firearm ------------------------------------------------------------------------
    int32_t damage = 10;           ///< health taken from a body hit
    int32_t bulletsPerClip = 7;    ///< clip size; above 0
    int32_t bulletsToReload = 7;   ///< rounds a full reload loads (equal to the clip: whole-clip reloads)
    int32_t bulletsReloaded = 0;   ///< rounds loaded by the reload under way
    int32_t bulletsLeft = 7;       ///< rounds in the clip
    int32_t ammo = 0;              ///< rounds in reserve
    float fireRate = 0.3f;         ///< seconds between shots; above 0
    bool semiAuto = true;          ///< one shot per pull
    float range = 300;             ///< world units
    float reloadTime = 1.5f;       ///< seconds
    float recoil = 1;              ///< degrees the view kicks up per shot
    float zoomFov = 45;            ///< degrees of field of view aiming down the sights
    bool scoped = false;           ///< aiming shows the scope picture instead of the model
    Vec3 aimOffset{0};             ///< local offset of the model while aiming
    float flashTime = 0.05f;       ///< seconds
    Ref<GameObject> impactMark;    ///< template left where a shot hits (optional)
    float impactLife = 4;          ///< seconds
    int32_t impactPoolSize = 12;   ///< copies of impactMark kept for reuse; at least 1
    AssetRef<AudioClip> fireSnd, reloadSnd, emptySnd;
    std::vector<EventCall> onKill;

    // ---- state (read) ---------------------------------------------------------------
    bool shooting = false;         ///< a shot is cycling (fireRate has not passed)
    int32_t shotsFired = 0;
    int32_t hits = 0;              ///< shots that hit a ShotTarget

    /// The weapon's local place on the rig, where the sights bring it back to. Set it in
    /// the scene: the weapon manager moves weapons that are put away. Left at (0, 0, 0),
    /// the local position the weapon wakes with is taken.
    Vec3 restPosition{0};
    /// Shows or hides the model (the scope picture hides it).
    void showModel(bool show);
    /// Fires one shot now if the weapon can (the trigger's work; tests and bindings).
    void Fire();
    Sequence Reload();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    bool canFire() const;
    void shoot();
    void leaveMark(Vec3 point, Vec3 normal, float now);
    void playSound(const AudioClip* clip);

    FirstPersonPlayer* player_ = nullptr;
    FirstPersonWalker* walker_ = nullptr;
    FirstPersonSights* sights_ = nullptr;
    float nextShot_ = 0;
    float flashOff_ = 0;
    bool triggerDown_ = false;
    bool clicked_ = false;
    bool reloading_ = false;  ///< this weapon's reload is under way
    AudioSource* voice_ = nullptr;
    std::vector<Ref<GameObject>> marks_;
    std::vector<float> markEnds_;  ///< game time each mark is hidden
    size_t nextMark_ = 0;
};

}  // namespace engine
