#pragma once
// EdgeClimbTriggerActivate: a trigger volume that switches on another trigger (a box)
// when any collider enters it.
#include "platform/scene/Component.h"

namespace engine {
class BoxCollider;
}

namespace game {

class EdgeClimbTriggerActivate : public engine::Component {
    GHOSTLINE_COMPONENT(EdgeClimbTriggerActivate, engine::Component)
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
