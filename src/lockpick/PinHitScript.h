#pragma once
// PinHitScript: the pick. While a finger is held anywhere but on a user-interface element
// (on the desktop: the primary mouse button), each fixed step may push the pick upward:
// its animation (which carries it beneath the pins in turn) is switched off, so only
// physics moves it, a force of `jumpSpeed` upward acts for that one step, and the pick
// stays unusable for the cool-down (1 s, then the animation resumes; 0.2 s later the pick
// may push again). A held finger therefore pushes every 1.2 s.
//
// The pick's object carries a Rigidbody2D, a 2D collider and the tag "Lockpick"; the
// push drives it into the pin above, which rises and strikes the lock body.
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class PinHitScript : public engine::Component {
    GHOSTLINE_COMPONENT(PinHitScript, engine::Component)
public:
    /// Seconds of the cool-down before the animation comes back, and then before the
    /// next push may start.
    static constexpr float kAnimationBack = 1.0f;
    static constexpr float kReady = 0.2f;

    /// Size of the upward push, newtons for one fixed step. Set in the scene; 0 or more.
    int32_t jumpSpeed = 0;
    /// A push may start. Starts true: nothing sets it before the first push.
    bool isUseable = true;
    /// Moves the pick while it waits; off during a push.
    engine::Ref<engine::Animator> anim;
    /// Audio source: the pick has struck a pin.
    engine::Ref<engine::GameObject> soundPinHit;

    /// The cool-down after a push; the pick starts it on itself.
    engine::Sequence LockpickCooldown();

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void startCooldown() { startSequence(LockpickCooldown()); }
    engine::Ref<engine::Rigidbody2D> body_;
};

}  // namespace game
