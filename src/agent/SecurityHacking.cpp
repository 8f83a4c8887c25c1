/*
 * Runs a progress-bar task behind a single flag: while it is set Update fills the bar, and a full
 * bar is reported to the agent controller before the flag clears.
 */
#include "agent/SecurityHacking.h"

#include "agent/TPS.h"
#include "agent/TaskBar.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(SecurityHacking, t) {
    t.field("myTps", &SecurityHacking::myTps)
        .field("securityHackBar_Image", &SecurityHacking::securityHackBar_Image)
        .field("startHacking", &SecurityHacking::startHacking)
        .field("speed", &SecurityHacking::speed)
        .op("StartSecuritHacking", &SecurityHacking::StartSecuritHacking);
}

void SecurityHacking::StartSecuritHacking() { startHacking = true; }

void SecurityHacking::Update() {
    // With the flag clear the step is skipped, so progress stands still.
    if (!startHacking || !stepTaskBar(speed, securityHackBar_Image.get(), gameObject().engine().time().deltaTime)) return;
    if (myTps) myTps->SecurityIsHacked_Completly();
    if (securityHackBar_Image) securityHackBar_Image->setFillAmount(0);
    startHacking = false;
}

}  // namespace game
