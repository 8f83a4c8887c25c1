#pragma once
// TriggerChangeCameraState: a trigger volume (a box collider on the same object) that
// switches the player's camera to a named state on entry; leaving changes nothing, and a
// volume with an empty cameraState switches back to the default.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>

namespace game {

class TriggerChangeCameraState final : public engine::Component {
    GHOSTLINE_COMPONENT(TriggerChangeCameraState, engine::Component)
public:
    bool smoothTransition = true;
    bool keepDirection = true;
    std::string cameraState;        ///< empty: back to the default state
    std::string customCameraPoint;  ///< look point of a FixedPoint state
    engine::Color gizmoColor{0, 1, 0, 1};

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
