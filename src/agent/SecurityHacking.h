#pragma once
// SecurityHacking: the security-system hack at a terminal, a progress-bar task. While `startHacking` is set, each frame
// fills `securityHackBar_Image` (see TaskBar.h); in the frame the bar is full the task tells the agent
// controller `SecurityIsHacked_Completly`, empties the bar and stops. The agent controller starts it
// (with StartSecuritHacking, or by setting the flag) when its task button is pressed inside the
// terminal's zone. A paused game (time scale 0) holds the bar.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

class TPS;

class SecurityHacking : public engine::Component {
    GHOSTLINE_COMPONENT(SecurityHacking, engine::Component)
public:
    engine::Ref<TPS> myTps;
    engine::Ref<engine::Image> securityHackBar_Image;
    /// The task is running.
    bool startHacking = false;
    /// Progress accumulated so far (the bar shows it, up to 1).
    float speed = 0;

    void StartSecuritHacking();
    void Update() override;
};

}  // namespace game
