/*
 * Runs a progress-bar task switched by one flag; Update fills the bar, and on completion calls the
 * agent controller, then empties the bar and clears the flag.
 */
#include "agent/StealingFile.h"

#include "agent/TPS.h"
#include "agent/TaskBar.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(StealingFile, t) {
    t.field("myTps", &StealingFile::myTps)
        .field("fileStealingBar_Image", &StealingFile::fileStealingBar_Image)
        .field("startStealing", &StealingFile::startStealing)
        .field("speed", &StealingFile::speed)
        .op("StartFilesStealing", &StealingFile::StartFilesStealing);
}

void StealingFile::StartFilesStealing() { startStealing = true; }

void StealingFile::Update() {
    if (!startStealing || !stepTaskBar(speed, fileStealingBar_Image.get(), gameObject().engine().time().deltaTime)) return;
    if (myTps) myTps->fileStolen_Completly();
    if (fileStealingBar_Image) fileStealingBar_Image->setFillAmount(0);
    // Without this the next frame would step the finished task again.
    startStealing = false;
}

}  // namespace game
