#pragma once
// TouchScriptNavy: a touch-driven aiming rig. A finger dragged anywhere outside the fire
// and zoom rectangles turns the rig (yaw and pitch, each clamped to its limits); a tap on
// the zoom rectangle switches the child camera between 60 and 20 degrees of field of
// view; a finger on the fire rectangle raises isFiring for that frame. Off Android the
// mouse (and the space key) drives it too. Nothing happens while the mission is over,
// paused or complete.
//
// The rectangles are in immediate-mode interface coordinates: origin top left, y down.
// The desktop build already turns the mouse into touch 0, so the mouse path runs only
// while no touch is down (a click would otherwise count twice and undo its own zoom).
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace game {

class TouchScriptNavy : public engine::Component {
    GHOSTLINE_COMPONENT(TouchScriptNavy, engine::Component)
public:
    static constexpr float kWideFov = 60, kNarrowFov = 20;  ///< degrees

    engine::Rect fireButtonRect{}, zoomButtonRect{}, crossHairRect{};
    bool isZoom = false;
    bool isFiring = false;
    float offset = 0;
    engine::AssetRef<engine::Texture> crosshair;
    engine::Ref<engine::Camera> cam;  ///< the camera of the rig's first child (found on the first frame)
    float sx = 0, sy = 0;             ///< last drag position, screen pixels (origin bottom left)
    float rotationX = 0, rotationY = 0;
    engine::RaycastHit hit{};
    engine::Ray ray{};
    engine::Vec3 oldEuler{0};
    float limitx1 = 0, limitx2 = 360;  ///< yaw limits, degrees (Euler y as reported: 0..360)
    float limity1 = -60, limity2 = 60; ///< pitch limits, degrees

    /// A screen point (pixels, origin bottom left) in a rectangle of the interface
    /// coordinates (origin top left).
    static bool inRect(const engine::Rect& r, engine::Vec2 p, float screenHeight);

    void Start() override;
    void Update() override;

private:
    void touchDown(engine::Vec2 p, bool spaceHeld);
    void touchMove(engine::Vec2 p);
    bool loggedDesktop_ = false;
};

}  // namespace game
