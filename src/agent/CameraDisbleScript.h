#pragma once
// CameraDisbleScript: camera disabling at a terminal, a progress-bar task. While `startDisabling` is set, each frame
// fills `cameraDisableBar_Image` (see TaskBar.h); in the frame the bar is full the task tells the agent
// controller `CameraDisabled_Completly`, empties the bar and stops. The agent controller starts it
// (with StartCameraDisabling, or by setting the flag) when its task button is pressed inside the
// terminal's zone. A paused game (time scale 0) holds the bar.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

class TPS;

class CameraDisbleScript : public engine::Component {
    GHOSTLINE_COMPONENT(CameraDisbleScript, engine::Component)
public:
    engine::Ref<TPS> myTps;
    engine::Ref<engine::Image> cameraDisableBar_Image;
    /// The task is running.
    bool startDisabling = false;
    /// Progress accumulated so far (the bar shows it, up to 1).
    float speed = 0;

    void StartCameraDisabling();
    void Update() override;
};

}  // namespace game
