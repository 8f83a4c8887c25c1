#pragma once
// FirstPersonWalker: the first-person kit's movement, on the player object with its
// CharacterController. It walks, sprints and crouches the capsule by the input source's
// move command relative to the player's heading, jumps, falls under gravity, turns the
// player (yaw) and the camera rig (pitch, within minPitch..maxPitch) by the look command,
// and keeps the head-bob angles of the walk cycle for the view kick to read.
//
// Facts other parts read: grounded, sprinting, crouching, prone, jumping, the falling
// distance, lean, the forward and sideways input, can-run, hide-weapon, holding an object.
// Lean (held) tilts the view and moves it up to leanDistance sideways, easing in and out,
// while standing or crouching on the ground; prone (pressed to lie down, pressed again or
// a jump to get up) lowers the capsule to proneHeight and crawls at proneSpeed. eyeDrop
// tells how far crouching or lying has lowered the eye. Carrying objects is not offered
// by this game's controls: its
// facts stay at rest (0 / false) unless a scene or test writes them.
//
// Main thread; moves happen in Update (frame time, so a paused game stands still).
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class CharacterController;
class FirstPersonPlayer;
class Transform;

class FirstPersonWalker final : public Component {
    GHOSTLINE_COMPONENT(FirstPersonWalker, Component)
public:
    // ---- tuning -----------------------------------------------------------------------
    float walkSpeed = 3.5f;    ///< world units per second at full stick
    float sprintSpeed = 6.5f;  ///< world units per second while sprinting
    float crouchSpeed = 1.6f;  ///< world units per second while crouching
    float jumpSpeed = 4.5f;    ///< world units per second upward at take-off
    float crouchHeight = 1.2f; ///< capsule height while crouching; above 0
    float proneHeight = 0.6f;  ///< capsule height while lying; above 0
    float proneSpeed = 0.8f;   ///< world units per second crawling
    float leanDistance = 0.45f; ///< world units the view moves sideways at full lean
    float leanSpeed = 4;       ///< lean amount per second while easing in or out
    /// Degrees turned per unit of look command (the command is already a per-frame amount).
    float lookSensitivity = 4;
    float minPitch = -70, maxPitch = 70;  ///< degrees; up is negative (Euler x)
    /// The camera rig that pitches (a child of the player); the player itself yaws.
    Ref<Transform> cameraRig;
    float bobSpeed = 10;     ///< radians of the walk cycle per second at walking speed
    float bobAmount = 0.6f;  ///< degrees of head bob at walking speed

    // ---- facts (written each frame) --------------------------------------------------
    bool grounded = false;
    bool sprintActive = false;
    bool crouched = false;
    bool prone = false;
    bool jumping = false;
    bool canRun = false;         ///< sprint is under way (the weapon is carried low)
    bool proneMove = false;
    bool hideWeapon = false;     ///< weapons cannot be drawn (a switch does nothing)
    bool holdingObject = false;
    float fallingDistance = 0;   ///< world units dropped since the highest point of this fall
    float leanPos = 0;           ///< world units sideways (right +)
    float leanAmt = 0;           ///< -1..1
    float eyeDrop = 0;           ///< world units the eye is below its standing height
    float inputX = 0, inputY = 0;  ///< sideways and forward input of this frame, -1..1
    Vec3 bobAngles{0};           ///< degrees (pitch, yaw, roll) of the head bob
    float sprintChangeTime = -10; ///< game time sprinting last started or stopped

    /// Seconds for a recoil kick to settle to about a third (it eases back down).
    float recoilSettleTime = 0.12f;

    /// Kicks the view up by `degrees` (recoil), which then settles back over
    /// recoilSettleTime; the pitch limits hold throughout.
    void Kick(float degrees);
    /// The view's pitch in degrees (Euler x, up negative), recoil included.
    float pitch() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void look(float lookX, float lookY, float dt);
    void setCrouch(bool crouch);
    void setHeight(float height);

    CharacterController* body_ = nullptr;
    FirstPersonPlayer* player_ = nullptr;
    float standHeight_ = 2;
    Vec3 standCentre_{0};
    float fallSpeed_ = 0;
    float fallTop_ = 0;
    float pitch_ = 0;   ///< where the player looks
    bool proneHeld_ = false;  ///< the prone command was down last frame
    float recoil_ = 0;  ///< degrees of kick on top, settling to 0
    float bobPhase_ = 0;
};

}  // namespace engine
