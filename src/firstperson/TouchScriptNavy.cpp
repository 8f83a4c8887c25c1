/*
 * Turns touches, or the mouse while no touch is down, into aim and zoom for the rig. Update sends
 * a new press to touchDown, which toggles the zoom or records where a drag starts, and a movement
 * to touchMove, which turns the rig by the distance from the recorded point. The two share sx and
 * sy, so a drag relies on the press that came before it.
 */
#include "firstperson/TouchScriptNavy.h"

#include "core/GameConstants.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace game {

GHOSTLINE_REFLECT(TouchScriptNavy, t) {
    t.field("fireButtonRect", &TouchScriptNavy::fireButtonRect)
        .field("zoomButtonRect", &TouchScriptNavy::zoomButtonRect)
        .field("crossHairRect", &TouchScriptNavy::crossHairRect)
        .field("isZoom", &TouchScriptNavy::isZoom)
        .field("isFiring", &TouchScriptNavy::isFiring)
        .field("offset", &TouchScriptNavy::offset)
        .field("crosshair", &TouchScriptNavy::crosshair)
        .field("cam", &TouchScriptNavy::cam)
        .field("sx", &TouchScriptNavy::sx)
        .field("sy", &TouchScriptNavy::sy)
        .field("rotationX", &TouchScriptNavy::rotationX)
        .field("rotationY", &TouchScriptNavy::rotationY)
        .field("oldEuler", &TouchScriptNavy::oldEuler)
        .field("limitx1", &TouchScriptNavy::limitx1)
        .field("limitx2", &TouchScriptNavy::limitx2)
        .field("limity1", &TouchScriptNavy::limity1)
        .field("limity2", &TouchScriptNavy::limity2)
        .validate([](TouchScriptNavy& n) -> std::string {
            // touchMove passes these limits to std::clamp, whose behaviour is undefined when the
            // lower bound is above the upper one. Equal limits pass and pin that axis to one
            // angle.
            if (n.limitx1 > n.limitx2) return "limitx1: must not be above limitx2";
            if (n.limity1 > n.limity2) return "limity1: must not be above limity2";
            return "";
        });
}

bool TouchScriptNavy::inRect(const engine::Rect& r, engine::Vec2 p, float screenHeight) {
    // Flips the point to the rectangle's top-left origin: on a screen 720 high, p.y = 700 becomes
    // y = 20. The edges count as inside.
    float y = screenHeight - p.y;
    return p.x >= r.x && p.x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

void TouchScriptNavy::Start() {
    if (engine::Transform* child = transform().getChild(0))
        cam = child->gameObject().getComponent<engine::Camera>();
}

void TouchScriptNavy::touchDown(engine::Vec2 p, bool spaceHeld) {
    const float h = static_cast<float>(engine::Screen::height());
    bool onZoom = inRect(zoomButtonRect, p, h);
    if (onZoom) {
        isZoom = !isZoom;
        if (engine::Camera* c = cam.get()) c->fieldOfView = isZoom ? kNarrowFov : kWideFov;
    }
    // A press on either rectangle, or with space held, starts no drag, so sx, sy and oldEuler keep
    // their values. The zoom has already toggled by then.
    if (inRect(fireButtonRect, p, h) || spaceHeld || onZoom) return;
    sx = p.x;
    sy = p.y;
    oldEuler = transform().eulerAngles();
}

void TouchScriptNavy::touchMove(engine::Vec2 p) {
    const float h = static_cast<float>(engine::Screen::height());
    if (inRect(fireButtonRect, p, h)) {
        isFiring = true;
        return;
    }
    if (inRect(zoomButtonRect, p, h)) return;
    float dx = p.x - sx, dy = p.y - sy;
    engine::Camera* c = cam.get();
    float fov = c ? c->fieldOfView : kWideFov;
    if (fov != 30) {
        // The narrow view turns more slowly for finer aim: 70 pixels give 10 degrees at a field of
        // view of 60, but 7 degrees at 20.
        float divisor = fov > 30 ? 7.0f : 10.0f;
        rotationX = transform().eulerAngles().y + dx / divisor;
        rotationY = rotationY + dy / divisor;
    }
    rotationY = std::clamp(rotationY, limity1, limity2);
    rotationX = std::clamp(rotationX, limitx1, limitx2);
    transform().setEulerAngles(engine::Vec3(-rotationY, rotationX, 0));
    // Moves the reference point along, so the next move adds just its own distance and not the
    // whole drag again.
    sx = p.x;
    sy = p.y;
}

void TouchScriptNavy::Update() {
    if (GameConstants::isGameOver || GameConstants::isGamePause || GameConstants::isLevelComplete) return;
    isFiring = false;
    // Taken through the middle of the view before this frame's touches are handled, so it shows
    // the aim from before they turn the rig.
    if (engine::Camera* c = cam.get()) ray = c->ViewportPointToRay(engine::Vec3(0.5f, 0.5f, 0));
    const auto& in = gameObject().engine().subsystem<engine::InputState>();
    const bool space = in.getKey(engine::KeyCode::Space);
    for (const engine::Touch& t : in.touches()) {
        if (t.phase == engine::TouchPhase::Began) touchDown(t.position, space);
        else if (t.phase == engine::TouchPhase::Moved) touchMove(t.position);
    }
    const float h = static_cast<float>(engine::Screen::height());
    // A finger resting on the fire rectangle neither begins nor moves, so the loop above misses
    // it; this pass keeps isFiring raised for it.
    for (const engine::Touch& t : in.touches())
        if (inRect(fireButtonRect, t.position, h)) isFiring = true;

    // Once, not every frame: the log keeps every line.
    if (!loggedDesktop_) {
        engine::Debug::log("if not android device");
        loggedDesktop_ = true;
    }
    if (!in.touches().empty()) return;
    if (in.getMouseButtonDown(0) || space) touchDown(in.mousePosition(), space);
    else if (in.getMouseButton(0)) touchMove(in.mousePosition());
}

}  // namespace game
