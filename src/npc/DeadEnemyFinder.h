#pragma once
// DeadEnemyFinder: on a trigger volume (keep it on the Ignore Raycast layer so that it
// never blocks an eye). When the body of a guard that is out of play enters it, the
// guards are alerted (GameConstants.isEnemyAlerted) and the mission fails through the
// object named "GameOverScript" 0.5 s later. Only entry counts: a body that was already
// inside when its guard went out of play raises nothing.
#include "platform/scene/Component.h"

namespace game {

class DeadEnemyFinder : public engine::Component {
    GHOSTLINE_COMPONENT(DeadEnemyFinder, engine::Component)
public:
    static constexpr float kFailureDelay = 0.5f;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
