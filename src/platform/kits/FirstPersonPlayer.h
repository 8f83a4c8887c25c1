#pragma once
// FirstPersonPlayer: the first-person kit's player component, on the player object beside
// the capsule, the walker, the sights and the game's input component (a
// FirstPersonInputSource). It holds the hit points, heals, takes damage and dies, keeps
// the zoomed (aiming down the sights) state from the zoom command, and knows the weapon
// in hand (the weapon manager hands it over on every switch). Its use action: when the
// use command goes down, the object in the middle of the view within useDistance is sent
// the message "PickUpItem" with the player's object (health pickups answer it).
//
// Each hit (damage above 0) runs onDamage (the scene shows the blood overlay there). The
// hit that takes the hit points to 0 or below kills the player: it runs onDeath once (the
// scene binds the mission's failure step there); later damage does nothing.
#include "platform/kits/FirstPersonInputSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/EventCall.h"

#include <vector>

namespace engine {

class FirstPersonSights;
class FirstPersonWalker;
class WeaponBehavior;

class FirstPersonPlayer final : public Component {
    GHOSTLINE_COMPONENT(FirstPersonPlayer, Component)
public:
    float hitPoints = 100;
    float maximumHitPoints = 100;  ///< above 0
    /// Aiming down the sights: follows the zoom command while a weapon is in hand, the
    /// sights are not reloading and the walker is not sprinting. Anyone may clear it.
    bool zoomed = false;
    /// The level is being restarted: input is ignored.
    bool restarting = false;
    /// The player object sits at the top of the scene (not under a prefab root).
    bool removePrefabRoot = true;
    /// The weapon in hand (written by the weapon manager).
    Ref<WeaponBehavior> currentWeapon;
    std::vector<EventCall> onDamage;
    std::vector<EventCall> onDeath;
    float useDistance = 2.5f;  ///< world units the use action reaches

    /// Takes `damage` hit points (negative heals, up to the maximum). Any time.
    void ApplyDamage(float damage);
    /// Adds `amount` hit points, up to the maximum; the dead stay dead.
    void HealPlayer(float amount);
    /// The use action now: "PickUpItem" to the object in the middle of the view.
    void Use();
    bool isDead() const { return dead_; }

    /// This frame's commands (all zero without an input source, while restarting or dead).
    FirstPersonCommands commands() const;
    /// The input source on this object, or nullptr.
    FirstPersonInputSource* input() const { return input_; }
    FirstPersonWalker* walker() const { return walker_; }
    FirstPersonSights* sights() const { return sights_; }

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    /// First-person players in play (enabled and active) across the process.
    static int activeCount();

private:
    FirstPersonInputSource* input_ = nullptr;
    FirstPersonWalker* walker_ = nullptr;
    FirstPersonSights* sights_ = nullptr;
    bool dead_ = false;
    bool useHeld_ = false;
};

}  // namespace engine
