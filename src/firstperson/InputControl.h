#pragma once
// InputControl: the first-person player's input, on the player object. It turns the
// on-screen controls into the commands the first-person kit reads (it is the kit's
// FirstPersonInputSource): direction buttons and the move stick into moveX / moveY, the
// look axes and the look stick into lookX / lookY (a radial dead zone on both sticks, and
// an acceleration curve on the look stick), and the fire, zoom and reload buttons into
// fireHold, zoomHold and the shared reload request goReload. The hold flags that other
// controls write (sprint, jump, crouch, use) go to the kit as they are.
//
// The move stick is the kit's touch joystick: its two virtual axes (moveHorizontalAxis,
// moveVerticalAxis) are read into moveInput at the start of each frame. The look axes
// "H1" and "V1" are written by the look area (a drag on the screen).
#include "platform/kits/FirstPersonInputSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace engine {
class FirstPersonPlayer;
class FirstPersonSights;
}

namespace game {

class GetTouch;

class InputControl : public engine::Component, public engine::FirstPersonInputSource {
    GHOSTLINE_COMPONENT(InputControl, engine::Component)
public:
    engine::Ref<engine::FirstPersonPlayer> FPSPlayerComponent;

    // Press and hold flags; this component writes only fireHold and zoomHold.
    bool fireHold = false, reloadPress = false, fireModePress = false, jumpHold = false, jumpPress = false;
    bool crouchHold = false, proneHold = false, sprintHold = false, zoomHold = false;
    bool leanLeftHold = false, leanRightHold = false, useHold = false, holsterPress = false, dropPress = false;
    bool bulletTimePress = false, moveHold = false, movePress = false, throwHold = false, helpPress = false;
    bool pausePress = false, restartHold = false, exitHold = false, selectNextPress = false, selectPrevPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false, selectWeap4Press = false;
    bool selectWeap5Press = false, selectWeap6Press = false, selectWeap7Press = false, selectWeap8Press = false;
    bool selectWeap9Press = false, selectWeap0Press = false;
    float mouseWheel = 0;  ///< negative: previous weapon, positive: next

    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0;  ///< -1, 0 or 1
    float deadzone = 0.25f;                  ///< radial, 0..1 (below 1)
    engine::Vec2 moveInput{0}, lookInput{0};
    float moveX = 0, moveY = 0, lookX = 0, lookY = 0;

    bool xboxDpadLeftHold = false, xboxDpadRightHold = false, xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false, xboxDpadUpPress = false, xboxDpadDownPress = false;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;

    engine::Ref<GetTouch> getTouch;  ///< not read
    bool isFiring = false, isZooming = false, hasFired = false;
    int32_t scopeZoomHandlerFingerIndex = -1, fireFingerIndex = -1;
    engine::Ref<engine::FirstPersonSights> ironsight;
    /// A reload has been requested (one request for the whole game).
    static inline bool goReload = false;

    std::string moveHorizontalAxis = "Horizontal";
    std::string moveVerticalAxis = "Vertical";

    void DoFire(bool doFire);
    void StartZooming(bool startZoom);
    void MyReloadButton_OnClick();

    /// The radial dead zone, in place: shorter than `zone` becomes 0, longer is rescaled
    /// so that the edge of the zone reads 0 and full deflection 1.
    static void applyDeadzone(engine::Vec2& v, float zone);

    void Start() override;
    void Update() override;

    engine::FirstPersonCommands firstPersonCommands() const override;
    bool takeReloadRequest() override;

private:
    int32_t h1_ = -1, v1_ = -1, moveH_ = -1, moveV_ = -1;
};

}  // namespace game
