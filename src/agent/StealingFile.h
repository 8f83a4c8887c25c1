#pragma once
// StealingFile: file stealing at a terminal, a progress-bar task. While `startStealing` is set, each frame
// fills `fileStealingBar_Image` (see TaskBar.h); in the frame the bar is full the task tells the agent
// controller `fileStolen_Completly`, empties the bar and stops. The agent controller starts it
// (with StartFilesStealing, or by setting the flag) when its task button is pressed inside the
// terminal's zone. A paused game (time scale 0) holds the bar.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

class TPS;

class StealingFile : public engine::Component {
    GHOSTLINE_COMPONENT(StealingFile, engine::Component)
public:
    engine::Ref<TPS> myTps;
    engine::Ref<engine::Image> fileStealingBar_Image;
    /// The task is running.
    bool startStealing = false;
    /// Progress accumulated so far (the bar shows it, up to 1).
    float speed = 0;

    void StartFilesStealing();
    void Update() override;
};

}  // namespace game
