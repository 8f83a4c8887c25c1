#pragma once
// VehicleCamera: the vehicle kit's follow camera. Every late update it eases toward a
// point `distance` behind and `height` above its target along the target's level
// heading, and looks at a point `lookHeight` above the target. It snaps into place when
// it is switched on, so getting in does not start with a swoop across the level.
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace engine {

class VehicleCamera final : public Component {
    GHOSTLINE_COMPONENT(VehicleCamera, Component)
public:
    Ref<Transform> target;
    float distance = 8;      ///< world units behind; above 0
    float height = 3.5f;     ///< world units above
    float lookHeight = 1;    ///< world units above the target's origin
    float followRate = 4;    ///< per second: how fast it closes the gap (higher is stiffer); above 0

    void OnEnable() override;
    void LateUpdate() override;

private:
    Vec3 wanted() const;
};

}  // namespace engine
