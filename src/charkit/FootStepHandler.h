#pragma once
// FootStepHandler: optional, on ground objects; says which material of the object's
// renderer names its surface, and whether by the material's name or its main texture's.
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

enum class StepHandleType : int32_t { materialName = 0, textureName = 1 };
GHOSTLINE_ENUM(StepHandleType, {"materialName", 0}, {"textureName", 1})

class FootStepHandler final : public engine::Component {
    GHOSTLINE_COMPONENT(FootStepHandler, engine::Component)
public:
    int32_t materialIndex = 0;  ///< 0-based; below 0 counts as 0
    StepHandleType stepHandleType = StepHandleType::materialName;

    int32_t material_ID() const { return materialIndex; }
};

}  // namespace game
