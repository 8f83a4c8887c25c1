#pragma once
// TPS: the agent's mission layer on the third-person player object.
//
// For now this holds only what the mission controller calls at the agent's death: the
// agent's trigger zones, visibility meter, action buttons and the first-person switch
// arrive with the agent controller, which also makes StopEnemyFiring stand every guard
// down and switch off the kit's camera controller.
#include "platform/scene/Component.h"

namespace game {

class TPS : public engine::Component {
    GHOSTLINE_COMPONENT(TPS, engine::Component)
public:
    /// The third-person camera (optional).
    engine::Ref<engine::GameObject> tpsCamera;

    /// The agent died: lowers the third-person camera by 2 world units (it then looks at
    /// the agent on the ground). Called by the mission controller.
    void StopEnemyFiring();
};

}  // namespace game
