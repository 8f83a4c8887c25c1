#pragma once
// ArrowTargetFollower: a pointer that faces this level's target every frame: entry
// LevelNo - 1 of its list. A level without an entry (or with an empty one) leaves the
// pointer as it is.
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <vector>

namespace game {

class ArrowTargetFollower : public engine::Component {
    GHOSTLINE_COMPONENT(ArrowTargetFollower, engine::Component)
public:
    std::vector<engine::Ref<engine::Transform>> TargetPositionForFiring;  ///< one per level

    void Update() override;
};

}  // namespace game
