/*
 * Runs a progress-bar task that the agent controller starts through a flag; Update fills the bar,
 * reports the full bar back to the controller and clears the flag.
 */
#include "agent/DataTransferScript.h"

#include "agent/TPS.h"
#include "agent/TaskBar.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(DataTransferScript, t) {
    t.field("myTps", &DataTransferScript::myTps)
        .field("dataTransferBar_Image", &DataTransferScript::dataTransferBar_Image)
        .field("startTransfering", &DataTransferScript::startTransfering)
        .field("speed", &DataTransferScript::speed)
        .op("StartDataTransfering", &DataTransferScript::StartDataTransfering);
}

void DataTransferScript::StartDataTransfering() { startTransfering = true; }

void DataTransferScript::Update() {
    // Short-circuiting keeps the bar step from running, and so from adding progress, while no
    // transfer is on.
    if (!startTransfering || !stepTaskBar(speed, dataTransferBar_Image.get(), gameObject().engine().time().deltaTime)) return;
    if (myTps) myTps->DataTransfered_Completly();
    if (dataTransferBar_Image) dataTransferBar_Image->setFillAmount(0);
    startTransfering = false;
}

}  // namespace game
