/*
 * Gathers buttons, sticks and look axes once a frame and hands them on as one command record. The
 * button handlers only record state; Update copies the fire and zoom state into the hold flags and
 * combines the axes, and firstPersonCommands packs the result without changing anything. Start has
 * to run first, because it finds the player and the axis ids that Update uses. Reload takes its
 * own path: the button raises a shared flag, which takeReloadRequest hands over and clears.
 */
#include "firstperson/InputControl.h"

#include "firstperson/GetTouch.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StaticFields.h"

#include <cmath>

namespace game {

GHOSTLINE_REFLECT(InputControl, t) {
    t.field("FPSPlayerComponent", &InputControl::FPSPlayerComponent)
        .field("fireHold", &InputControl::fireHold)
        .field("reloadPress", &InputControl::reloadPress)
        .field("fireModePress", &InputControl::fireModePress)
        .field("jumpHold", &InputControl::jumpHold)
        .field("jumpPress", &InputControl::jumpPress)
        .field("crouchHold", &InputControl::crouchHold)
        .field("proneHold", &InputControl::proneHold)
        .field("sprintHold", &InputControl::sprintHold)
        .field("zoomHold", &InputControl::zoomHold)
        .field("leanLeftHold", &InputControl::leanLeftHold)
        .field("leanRightHold", &InputControl::leanRightHold)
        .field("useHold", &InputControl::useHold)
        .field("holsterPress", &InputControl::holsterPress)
        .field("dropPress", &InputControl::dropPress)
        .field("bulletTimePress", &InputControl::bulletTimePress)
        .field("moveHold", &InputControl::moveHold)
        .field("movePress", &InputControl::movePress)
        .field("throwHold", &InputControl::throwHold)
        .field("helpPress", &InputControl::helpPress)
        .field("pausePress", &InputControl::pausePress)
        .field("restartHold", &InputControl::restartHold)
        .field("exitHold", &InputControl::exitHold)
        .field("selectNextPress", &InputControl::selectNextPress)
        .field("selectPrevPress", &InputControl::selectPrevPress)
        .field("selectWeap1Press", &InputControl::selectWeap1Press)
        .field("selectWeap2Press", &InputControl::selectWeap2Press)
        .field("selectWeap3Press", &InputControl::selectWeap3Press)
        .field("selectWeap4Press", &InputControl::selectWeap4Press)
        .field("selectWeap5Press", &InputControl::selectWeap5Press)
        .field("selectWeap6Press", &InputControl::selectWeap6Press)
        .field("selectWeap7Press", &InputControl::selectWeap7Press)
        .field("selectWeap8Press", &InputControl::selectWeap8Press)
        .field("selectWeap9Press", &InputControl::selectWeap9Press)
        .field("selectWeap0Press", &InputControl::selectWeap0Press)
        .field("mouseWheel", &InputControl::mouseWheel)
        .field("leftHold", &InputControl::leftHold)
        .field("rightHold", &InputControl::rightHold)
        .field("forwardHold", &InputControl::forwardHold)
        .field("backHold", &InputControl::backHold)
        .field("moveXButton", &InputControl::moveXButton)
        .field("moveYButton", &InputControl::moveYButton)
        .field("deadzone", &InputControl::deadzone)
        .field("moveInput", &InputControl::moveInput)
        .field("lookInput", &InputControl::lookInput)
        .field("moveX", &InputControl::moveX)
        .field("moveY", &InputControl::moveY)
        .field("lookX", &InputControl::lookX)
        .field("lookY", &InputControl::lookY)
        .field("xboxDpadLeftHold", &InputControl::xboxDpadLeftHold)
        .field("xboxDpadRightHold", &InputControl::xboxDpadRightHold)
        .field("xboxDpadUpHold", &InputControl::xboxDpadUpHold)
        .field("xboxDpadDownHold", &InputControl::xboxDpadDownHold)
        .field("xboxDpadLeftPress", &InputControl::xboxDpadLeftPress)
        .field("xboxDpadRightPress", &InputControl::xboxDpadRightPress)
        .field("xboxDpadUpPress", &InputControl::xboxDpadUpPress)
        .field("xboxDpadDownPress", &InputControl::xboxDpadDownPress)
        .field("xbdpLstate", &InputControl::xbdpLstate)
        .field("xbdpRstate", &InputControl::xbdpRstate)
        .field("xbdpUstate", &InputControl::xbdpUstate)
        .field("xbdpDstate", &InputControl::xbdpDstate)
        .field("getTouch", &InputControl::getTouch)
        .field("isFiring", &InputControl::isFiring)
        .field("isZooming", &InputControl::isZooming)
        .field("hasFired", &InputControl::hasFired)
        .field("scopeZoomHandlerFingerIndex", &InputControl::scopeZoomHandlerFingerIndex)
        .field("fireFingerIndex", &InputControl::fireFingerIndex)
        .field("ironsight", &InputControl::ironsight)
        .field("moveHorizontalAxis", &InputControl::moveHorizontalAxis)
        .field("moveVerticalAxis", &InputControl::moveVerticalAxis)
        .op("DoFire", &InputControl::DoFire)
        .op("StartZooming", &InputControl::StartZooming)
        .op("MyReloadButton_OnClick", &InputControl::MyReloadButton_OnClick)
        .validate([](InputControl& c) -> std::string {
            // A value of 1 would make applyDeadzone divide by zero. The negated test also rejects
            // NaN, for which both comparisons are false.
            if (!(c.deadzone >= 0 && c.deadzone < 1)) return "deadzone: must be at least 0 and below 1";
            return "";
        });
}

GHOSTLINE_STATIC_FIELDS(InputControl, s) { s.field("goReload", &InputControl::goReload); }

void InputControl::DoFire(bool doFire) {
    // Set on release as well as on press, and not cleared by this class, so it means that the fire
    // control has been touched at all.
    hasFired = true;
    isFiring = doFire;
}

void InputControl::StartZooming(bool startZoom) { isZooming = startZoom; }

void InputControl::MyReloadButton_OnClick() {
    engine::FirstPersonSights* sights = ironsight.get();
    // A press during a running reload is dropped instead of queued; otherwise a second reload
    // would follow the first. Without a sights component the request is accepted.
    if (!(sights && sights->reloading)) goReload = true;
}

void InputControl::applyDeadzone(engine::Vec2& v, float zone) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (len < zone) {
        v = engine::Vec2(0);
        return;
    }
    // Keeps the direction and rescales the length. With a zone of 0.25, a length of 0.25 gives 0,
    // 0.625 gives 0.375 / 0.75 = 0.5, and 1 gives 1, so movement starts smoothly at the edge
    // instead of jumping to a quarter. Lengths above 1 are not clamped.
    v = v / len * ((len - zone) / (1 - zone));
}

void InputControl::Start() {
    FPSPlayerComponent = gameObject().getComponent<engine::FirstPersonPlayer>();
    ironsight = gameObject().getComponent<engine::FirstPersonSights>();
    auto& axes = gameObject().engine().subsystem<engine::VirtualAxes>();
    // The names are resolved to ids once here, so Update reads by id. Changing moveHorizontalAxis
    // or moveVerticalAxis after Start therefore has no effect.
    h1_ = axes.axisId("H1");
    v1_ = axes.axisId("V1");
    moveH_ = axes.axisId(moveHorizontalAxis);
    moveV_ = axes.axisId(moveVerticalAxis);
}

void InputControl::Update() {
    engine::FirstPersonPlayer* player = FPSPlayerComponent.get();
    // Without a player, or during a restart, the trigger is released so that the weapon cannot
    // keep firing. The other flags and axes keep their last values, and firstPersonCommands still
    // reports them.
    if (!player || player->restarting) {
        fireHold = false;
        return;
    }
    const auto& axes = gameObject().engine().subsystem<engine::VirtualAxes>();
    moveInput = engine::Vec2(axes.value(moveH_), axes.value(moveV_));

    // Opposite buttons held together cancel to 0, as does holding neither; the vertical pair works
    // the same way.
    moveXButton = leftHold == rightHold ? 0.0f : leftHold ? -1.0f : 1.0f;
    moveYButton = forwardHold == backHold ? 0.0f : forwardHold ? 1.0f : -1.0f;
    // The zone works in place, which suits moveInput because it is read afresh from the axes above
    // in each pass.
    applyDeadzone(moveInput, deadzone);
    applyDeadzone(lookInput, deadzone);
    // Buttons and stick add up without a clamp: a held right button with the stick fully right
    // gives 2, not 1.
    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    float dt = gameObject().engine().time().deltaTime;
    // The factors reduce to u * |u| scaled by dt * 60, a square curve that keeps the sign. At 60
    // frames a second, half deflection gives 0.25 and full deflection 1, so small movements allow
    // fine aim. Scaling by dt keeps the turning speed independent of the frame rate.
    auto accel = [dt](float u) { return u * 0.25f * (std::fabs(u) * 4) * dt * 60; };
    // The drag axis is added as it is; only the stick goes through the dead zone and the curve.
    lookX = axes.value(h1_) + accel(lookInput.x);
    lookY = axes.value(v1_) + accel(lookInput.y);
    // Copying here means a change made by DoFire or StartZooming reaches the commands only after
    // the next Update.
    fireHold = isFiring;
    zoomHold = isZooming;
}

engine::FirstPersonCommands InputControl::firstPersonCommands() const {
    engine::FirstPersonCommands c;
    c.moveX = moveX;
    c.moveY = moveY;
    c.lookX = lookX;
    c.lookY = lookY;
    c.fire = fireHold;
    c.zoom = zoomHold;
    c.jump = jumpPress || jumpHold;
    c.crouch = crouchHold;
    c.sprint = sprintHold;
    c.use = useHold;
    // Right is +1 and left is -1; holding both gives 0.
    c.lean = (leanRightHold ? 1.0f : 0.0f) - (leanLeftHold ? 1.0f : 0.0f);
    c.prone = proneHold;
    return c;
}

// Reading also clears the request, so one press yields one reload. goReload is static, so
// whichever instance asks first takes it.
bool InputControl::takeReloadRequest() {
    bool wanted = goReload;
    goReload = false;
    return wanted;
}

}  // namespace game
