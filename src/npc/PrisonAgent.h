#pragma once
// PrisonAgent: the captured agent of level 9, who runs for the exit once the mission
// begins.
//
// For now this holds only the start the mission controller gives him: his path mover,
// health bar, guards and the mission outcome arrive with the rescued-agent work.
#include "platform/scene/Component.h"

namespace game {

class PrisonAgent : public engine::Component {
    GHOSTLINE_COMPONENT(PrisonAgent, engine::Component)
public:
    /// Switches the animator parameter "run" on (when his object has an animator with
    /// it). Called by the mission controller when the player closes the objective.
    void StartRunning();
};

}  // namespace game
