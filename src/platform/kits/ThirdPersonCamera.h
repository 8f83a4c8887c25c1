#pragma once
// ThirdPersonCamera: the third-person kit's camera controller. After every update it
// places its object (a camera) `distance` behind and above `target`, looking at a point
// `height` above the target's origin, at the orbit angles `yaw` and `pitch`. A finger
// dragged on the screen where no user-interface element lies (the desktop mouse arrives
// as finger 0) orbits the camera; the joystick and the buttons keep their own touches.
// A wall between the target and the camera pulls the camera in, so the target stays in
// view: the boom is a sphere cast as wide as the camera's near plane reaches (or
// `wallMargin`, when wider), so no corner of the picture ever dips into a wall. Pulled in
// closer than `fadeDistance` to the look point (which lies inside the target's body), the
// camera hides `body`'s renderers until it moves out again, instead of showing the
// inside of the agent.
//
// Switching the component off leaves the camera where it is (the agent's death lowers it
// and keeps it there).
#include "platform/render/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class ThirdPersonCamera final : public Component {
    GHOSTLINE_COMPONENT(ThirdPersonCamera, Component)
public:
    Ref<Transform> target;
    float distance = 6.5f;    ///< world units from the look point; above 0
    float height = 1.6f;      ///< world units above the target's origin that the camera looks at
    float yaw = 0;            ///< degrees about the vertical axis (0: looking along +Z)
    float pitch = 14;         ///< degrees down from the horizontal
    float minPitch = -10, maxPitch = 70;
    float orbitSpeed = 0.25f; ///< degrees per screen pixel dragged
    /// Start behind the target (yaw := the target's heading) instead of at `yaw`.
    bool startBehindTarget = true;
    /// World units kept between the camera and a wall that pulls it in, at least; the
    /// camera's near plane may ask for more (see clearance()).
    float wallMargin = 0.2f;
    /// The target's visible body, hidden while the camera is within fadeDistance (optional).
    Ref<GameObject> body;
    float fadeDistance = 1.0f;  ///< world units from the look point

    /// World units the boom keeps from walls: wallMargin, or the distance from the
    /// camera to its near plane's corners when that is more.
    float clearance() const;

    /// While set, the camera turns to keep this target ahead (lock-on). When the target
    /// goes away the camera clears it and sends "StopLockOn" to its own target's object.
    Ref<Transform> lockTarget;
    float lockTurnSpeed = 8;  ///< share of the remaining turn made per second (smoothing)

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Puts the camera where the current angles say (LateUpdate does this every frame).
    void place();

private:
    void orbit();
    void hideBody(bool hidden);
    std::vector<Ref<Renderer>> hidden_;  ///< the body's renderers this camera switched off
    bool bodyHidden_ = false;
    void followLock();
    int32_t finger_ = -1;
    bool locked_ = false;
};

}  // namespace engine
