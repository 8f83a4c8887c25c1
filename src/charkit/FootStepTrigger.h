#pragma once
// FootStepTrigger: on each foot's trigger volume. When the foot touches ground geometry it
// reads the surface name (material or main-texture name of the touched renderer, as the
// ground's FootStepHandler says) and reports a step to the character's dispatcher. A foot
// without a dispatcher switches itself off.
#include "platform/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

class FootstepDispatcher;

class FootStepTrigger final : public engine::Component {
    GHOSTLINE_COMPONENT(FootStepTrigger, engine::Component)
public:
    engine::Ref<engine::Collider> _trigger;
    engine::Ref<FootstepDispatcher> _fT;

    /// The foot's trigger volume (looked up on the same object on first use).
    engine::Collider* trigger();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
