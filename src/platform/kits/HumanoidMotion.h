#pragma once
// HumanoidMotion: makes a humanoid body walk, run and crouch with its character. Each
// frame it measures how fast the body's object moves over the ground and sets the body
// Animator's "walk" and "run" parameters from it, and "crouch" from the character's
// ThirdPersonController (on the body's object or above) or from `crouching`. A body that
// stands still plays its idle.
//
// Parameters are resolved once, at Start; a controller without one of them skips it.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class Animator;
class ThirdPersonController;

class HumanoidMotion final : public Component {
    GHOSTLINE_COMPONENT(HumanoidMotion, Component)
public:
    float walkSpeed = 0.25f;  ///< world units per second from which the body walks
    float runSpeed = 3.2f;    ///< world units per second from which it runs
    bool crouching = false;   ///< crouch without a controller (set by other components)
    /// Crouch with the controller; off where something else already squats the body.
    bool followCrouch = true;
    float speed = 0;          ///< measured, world units per second over the ground (read)

    void Start() override;
    void Update() override;

private:
    Ref<Animator> animator_;
    Ref<ThirdPersonController> controller_;
    int32_t walk_ = -1, run_ = -1, crouch_ = -1;
    Vec3 last_{0};
};

}  // namespace engine
