/*
 * Runs a progress-bar task: starting it sets a flag, Update advances the bar while the flag is
 * set, and completion is reported to the agent controller once per start.
 */
#include "agent/CameraDisbleScript.h"

#include "agent/TPS.h"
#include "agent/TaskBar.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(CameraDisbleScript, t) {
    t.field("myTps", &CameraDisbleScript::myTps)
        .field("cameraDisableBar_Image", &CameraDisbleScript::cameraDisableBar_Image)
        .field("startDisabling", &CameraDisbleScript::startDisabling)
        .field("speed", &CameraDisbleScript::speed)
        .op("StartCameraDisabling", &CameraDisbleScript::StartCameraDisabling);
}

void CameraDisbleScript::StartCameraDisabling() { startDisabling = true; }

void CameraDisbleScript::Update() {
    // The flag is tested first, so an idle task never advances its progress.
    if (!startDisabling || !stepTaskBar(speed, cameraDisableBar_Image.get(), gameObject().engine().time().deltaTime)) return;
    if (myTps) myTps->CameraDisabled_Completly();
    if (cameraDisableBar_Image) cameraDisableBar_Image->setFillAmount(0);
    startDisabling = false;
}

}  // namespace game
