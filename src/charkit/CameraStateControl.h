#pragma once
// CameraStateControl: the kit's camera-state follower, on the player beside its
// ThirdPersonController. When a camera-state volume has changed the controller's request
// it resolves the named state in the character's TPCameraListData (the first state when
// none or an unknown one is asked for) and then moves the ThirdPersonCamera toward it
// every frame: distance and height (smoothed by smoothFollow when the change is smooth),
// vertical limits, and in FixedAngle mode the fixed angles (x: pitch, y: yaw); in
// FixedPoint mode the camera stands at the named look point instead of following.
#include "charkit/TPCameraListData.h"
#include "platform/scene/Component.h"

#include <string>

namespace engine {
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace engine

namespace game {

class CameraStateControl final : public engine::Component {
    GHOSTLINE_COMPONENT(CameraStateControl, engine::Component)
public:
    engine::AssetRef<TPCameraListData> cameraListData;
    engine::Ref<engine::ThirdPersonCamera> tpCamera;
    std::string currentState;  ///< name of the state in use (read)

    /// The state in use, or nullptr without a list.
    const TPCameraState* state() const { return state_; }

    void Start() override;
    void LateUpdate() override;

private:
    void resolve();
    engine::Ref<engine::ThirdPersonController> tpc_;
    const TPCameraState* state_ = nullptr;
    const LookPoint* point_ = nullptr;
    std::string asked_, askedPoint_;
    bool smooth_ = true;
    bool resolved_ = false;
};

}  // namespace game
