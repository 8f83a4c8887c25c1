#pragma once
// DataTransferScript: the data transfer at a terminal, a progress-bar task. While `startTransfering` is set, each frame
// fills `dataTransferBar_Image` (see TaskBar.h); in the frame the bar is full the task tells the agent
// controller `DataTransfered_Completly`, empties the bar and stops. The agent controller starts it
// (with StartDataTransfering, or by setting the flag) when its task button is pressed inside the
// terminal's zone. A paused game (time scale 0) holds the bar.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

class TPS;

class DataTransferScript : public engine::Component {
    GHOSTLINE_COMPONENT(DataTransferScript, engine::Component)
public:
    engine::Ref<TPS> myTps;
    engine::Ref<engine::Image> dataTransferBar_Image;
    /// The task is running.
    bool startTransfering = false;
    /// Progress accumulated so far (the bar shows it, up to 1).
    float speed = 0;

    void StartDataTransfering();
    void Update() override;
};

}  // namespace game
