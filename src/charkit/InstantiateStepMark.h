#pragma once
// InstantiateStepMark: on the particle object a surface spawns at a foot. On "StepMark"
// it lays a footprint decal on the ground under the foot, turned to the ground's slope.
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"

#include <cstdint>

namespace game {

class InstantiateStepMark final : public engine::Component {
    GHOSTLINE_COMPONENT(InstantiateStepMark, engine::Component)
public:
    engine::AssetRef<engine::Prefab> stepMark;  ///< the footprint; none: no decal
    int32_t stepLayer = 1;        ///< ground layers the footprint may land on
    float timeToDestroy = 5;      ///< seconds the footprint (and this object) lasts

    void StepMark(engine::GameObject* foot);
};

}  // namespace game
