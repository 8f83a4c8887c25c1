#pragma once
// LockOnTargetControl: the player's lock-on. It follows the target search of the kit's
// lock-on base, tells the camera when a target is taken ("SetTargetLockOn" with the
// target) or lost ("ClearTargetLockOn"), moves on to the next target when the locked one
// dies, and keeps an aim marker over the target on its canvas.
#include "platform/kits/LockOnBase.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class LockOnTargetControl final : public engine::LockOnBase {
    GHOSTLINE_COMPONENT(LockOnTargetControl, engine::LockOnBase)
public:
    engine::Ref<engine::RectTransform> aimImage;
    engine::Ref<engine::Canvas> aimCanvas;
    bool hideSprite = false;  ///< show the marker only while a living target is locked
    bool inTarget = false;

    /// The lock-on input: true looks for a target (keeps a living one), false releases.
    void UpdateLockOn(bool value);
    /// Steps to the next (value > 0) or previous (< 0) target, as a timed sequence.
    void ChangeTarget(int32_t value);
    /// The camera cleared its lock-on.
    void StopLockOn();
    /// Sends "SetTargetLockOn" with the current target.
    void SetTarget();

    void Start() override;
    void Update() override;

private:
    void aliveCheck();
    void updateAimMarker();
};

}  // namespace game
