#pragma once
// FirstPersonSights: the first-person kit's sights, on the player object. It narrows the
// camera's field of view to the weapon's zoom while the player is zoomed (and shows the
// weapon's scope picture instead of its model once the view is in), and places the weapon
// in hand: its local position eases toward its rest place plus the switch offset, the
// landing dip and, while zoomed, the weapon's aim offset.
//
// Facts other parts read or write: the reloading flag (the weapon's reload sets it), the
// switch offset, the jump amount (the landing dip), the walk and sprint strafe roll, and
// the weapon placement, weapon object and weapon behaviour in hand.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class Camera;
class FirstPersonPlayer;
class Transform;
class WeaponBehavior;

class FirstPersonSights final : public Component {
    GHOSTLINE_COMPONENT(FirstPersonSights, Component)
public:
    Ref<Camera> camera;          ///< the first-person camera (its field of view zooms)
    float defaultFov = 60;       ///< degrees, not zoomed
    float zoomSpeed = 12;        ///< per second: how fast the field of view and the weapon ease
    /// Shown while zoomed with a scoped weapon once the view has narrowed (optional).
    Ref<GameObject> scopeOverlay;

    bool reloading = false;
    float switchMove = 0;        ///< world units the weapon is lowered by during a switch (negative: down)
    float jumpAmt = 0;           ///< world units of the landing dip (negative: down)
    float walkStrafeRoll = 1;    ///< degrees of view roll per unit of sideways walking
    float sprintStrafeRoll = 2;  ///< the same while sprinting
    Ref<Transform> gun;          ///< placement of the weapon in hand
    Ref<GameObject> gunObj;
    Ref<WeaponBehavior> WeaponBehaviorComponent;

    /// The scope picture is up (zoomed in with a scoped weapon).
    bool scoped() const { return scoped_; }

    void Awake() override;
    void LateUpdate() override;

private:
    FirstPersonPlayer* player_ = nullptr;
    bool scoped_ = false;
    Ref<WeaponBehavior> scopedWeapon_;
};

}  // namespace engine
