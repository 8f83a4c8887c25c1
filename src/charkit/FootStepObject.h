#pragma once
// FootStepObject: one step as a foot reports it: the surface name it touched (empty for
// terrain) and the foot trigger's object.
#include "platform/scene/Reflection.h"

#include <string>

namespace game {

struct FootStepObject {
    std::string name;
    engine::Ref<engine::GameObject> sender;

    FootStepObject() = default;
    FootStepObject(std::string name, engine::GameObject* sender);
    GHOSTLINE_RECORD(FootStepObject)
};

}  // namespace game
