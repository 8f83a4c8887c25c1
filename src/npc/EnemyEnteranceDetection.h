#pragma once
// EnemyEnteranceDetection: on the entrance trigger volume of a vehicle that follows a
// path. When a guard's hit volume (or the solid body of a guard whose body volume still
// takes hits) enters it, the guard vanishes into the vehicle (its
// object is switched off), the vehicle's box collider comes on and the vehicle's path
// mover resumes (it is expected to have been paused at the boarding point, for example by
// a waypoint message).
#include "platform/scene/Component.h"

namespace game {

class EnemyEnteranceDetection : public engine::Component {
    GHOSTLINE_COMPONENT(EnemyEnteranceDetection, engine::Component)
public:
    /// The vehicle: carries a BoxCollider and a hoMove.
    engine::Ref<engine::GameObject> parentCar;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
