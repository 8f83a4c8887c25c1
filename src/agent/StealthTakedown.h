#pragma once
// StealthTakedown: the agent's PUNCH button. A punch thrown from behind at an unaware
// guard (in play and not told to fire) within reach goes for the head (the kit's
// PunchHigh): the head volume takes 1000, so the next strike of any kind finishes him.
// Any other punch is the plain body punch. The guards considered are the agent
// controller's `Enemies` (TPS on the same object); missing entries are skipped.
// The search runs only on a press, never per frame.
#include "platform/scene/Component.h"

namespace engine {
class MeleeStrikes;
}

namespace game {

class Enemy;

class StealthTakedown : public engine::Component {
    GHOSTLINE_COMPONENT(StealthTakedown, engine::Component)
public:
    engine::Ref<engine::MeleeStrikes> strikes;
    /// World units, ground distance between the agent and the guard: as far as the
    /// head-high punch reaches a guard's head.
    float reach = 1.35f;
    /// The guard's back faces the agent: the cosine between the guard's forward axis and
    /// the direction from the guard to the agent is at most this.
    float behindCosine = -0.3f;
    /// The agent faces the guard: the cosine between the agent's forward axis and the
    /// direction to the guard is at least this.
    float facingCosine = 0.5f;

    /// Punches: high from behind an unaware guard in reach, else plain.
    void Punch();
    /// The guard a punch now would take down from behind, or nullptr.
    Enemy* takedownTarget() const;

    void Start() override;
};

}  // namespace game
