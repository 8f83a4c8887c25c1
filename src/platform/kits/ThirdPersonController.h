#pragma once
// ThirdPersonController: the stand-in for the third-person character kit's controller.
// It walks and runs the character on the CharacterController of its object, steered by
// two virtual axes (a TouchJoystick writes them) relative to the heading of a camera,
// turns the character toward where it goes, keeps it on the ground under gravity, and
// offers the kit's buttons: Crouch / Stand and Action.
//
// Action does what the zone in reach asks for. Reach is told by tags: a trigger zone
// tagged jumpOverTag, climbUpTag or stepUpTag that the character stands in, or a solid
// collider tagged ladderBottomTag / ladderTopTag that it touches (the mission layer shows
// the action button in exactly those places). A jump over, climb up or step up lifts the
// character by the action's height and carries it forward by its distance, over
// actionTime seconds, colliding as it goes; gravity takes over after. A ladder holds the
// character against it: the vertical axis climbs up or down at ladderSpeed until its feet
// pass the ladder's top (it then steps forward onto the ledge) or it reaches the ground.
//
// Health and stamina are fields for the mission layer and other kit parts to read and
// write; running drains stamina, and once it is spent the character walks until
// staminaToRun is back.
//
// Main thread; moves happen in Update (frame time, so a paused game stands still).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace engine {

class CharacterController;
class Collider;
class Transform;

enum class CharacterAction : int32_t { None = 0, JumpOver = 1, ClimbUp = 2, StepUp = 3, LadderBottom = 4, LadderTop = 5 };
GHOSTLINE_ENUM(CharacterAction, {"none", 0}, {"jumpOver", 1}, {"climbUp", 2}, {"stepUp", 3}, {"ladderBottom", 4},
               {"ladderTop", 5})

class ThirdPersonController final : public Component {
    GHOSTLINE_COMPONENT(ThirdPersonController, Component)
public:
    // ---- steering ---------------------------------------------------------------------
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Moves are relative to this camera's heading; world axes when empty.
    Ref<Transform> cameraTransform;
    float walkSpeed = 2.0f;     ///< world units per second at full walking tilt
    float runSpeed = 5.0f;      ///< world units per second when running
    float crouchSpeed = 1.2f;   ///< world units per second at full tilt while crouching
    float runThreshold = 0.8f;  ///< stick tilt (0..1) from which the character runs
    float turnSpeed = 720;      ///< degrees per second toward the direction of travel

    // ---- crouching --------------------------------------------------------------------
    float crouchHeight = 1.2f;  ///< capsule height while crouching (the feet stay put)
    bool isCrouching = false;
    /// Optional: Crouch hides crouchButton and shows standButton (the mission layer swaps
    /// them back after Stand).
    Ref<GameObject> crouchButton;
    Ref<GameObject> standButton;
    /// Optional: a plain visible model (a capsule standing on the feet) that Crouch squats
    /// to the crouching height, so the posture shows; a body with its own crouch clip
    /// leaves it empty.
    Ref<Transform> crouchModel;

    // ---- health and stamina ------------------------------------------------------------
    float maxHealth = 100;
    float currentHealth = 100;
    float maxStamina = 100;
    float currentStamina = 100;
    float staminaUse = 10;       ///< per second of running
    float staminaRecovery = 15;  ///< per second of not running
    /// Once spent, the character walks until stamina is back at this much.
    float staminaToRun = 30;

    // ---- actions ---------------------------------------------------------------------
    std::string jumpOverTag = "JumpOver";
    std::string climbUpTag = "ClimbUp";
    std::string stepUpTag = "StepUp";
    std::string ladderBottomTag = "EnterLadderBottom";
    std::string ladderTopTag = "EnterLadderTop";
    float jumpOverHeight = 1.4f, jumpOverDistance = 2.2f;  ///< world units
    float climbUpHeight = 2.4f, climbUpDistance = 1.0f;
    float stepUpHeight = 0.9f, stepUpDistance = 0.8f;
    float actionTime = 0.7f;   ///< seconds a jump over, climb up or step up takes
    float ladderSpeed = 1.5f;  ///< world units per second on a ladder
    float ladderExit = 0.8f;   ///< world units stepped forward on leaving a ladder at its top

    // ---- camera states and lock-on (written by level volumes and the lock-on control) ---
    /// A camera-state volume asks for `customCameraState` (false: back to the default).
    bool changeCameraState = false;
    std::string customCameraState;
    /// Look point of a fixed-point camera state.
    std::string customlookAtPoint;
    bool smoothCameraState = true;  ///< blend into the new state rather than cut
    /// Keep walking in the same world direction across a camera change.
    bool keepDirection = true;
    /// Lock-on messages, passed to the camera under cameraTransform.
    void SetTargetLockOn(GameObject* target);
    void ClearTargetLockOn();

    // ---- state (read) -----------------------------------------------------------------
    /// What Action would do now.
    CharacterAction actionInReach() const { return reach_; }
    bool isRunning() const { return running_; }
    bool onLadder() const { return onLadder_; }
    bool inAction() const { return inAction_; }
    bool isGrounded() const;

    // ---- buttons ---------------------------------------------------------------------
    void Crouch();
    /// The crouchModel's pose for the current posture.
    void poseModel();
    void Stand();
    void Action();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionStay(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;

private:
    CharacterAction actionOfTag(const std::string& tag, bool solid) const;
    void reachFrom(Collider& other, bool solid);
    void leave(Collider& other);
    Vec3 steering(float& tilt) const;
    void face(Vec3 direction, float dt);
    void climb(float dt);
    Sequence Vault(float height, float distance);

    CharacterController* body_ = nullptr;
    int32_t h_ = -1, v_ = -1;
    float standHeight_ = 2;
    bool modelPosed_ = false;  ///< the crouchModel's standing pose below is read
    Vec3 modelScale_{1, 1, 1}, modelPosition_{0, 0, 0};
    Vec3 standCentre_{0};
    float fallSpeed_ = 0;
    CharacterAction reach_ = CharacterAction::None;
    Ref<Collider> reachCollider_;
    Ref<Collider> ladder_;
    bool running_ = false, onLadder_ = false, inAction_ = false;
    bool exhausted_ = false;
};

}  // namespace engine
