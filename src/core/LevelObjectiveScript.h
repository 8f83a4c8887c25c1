#pragma once
// LevelObjectiveScript: on a level's objective object (the object the mission controller
// switches on for the current level). When that object starts it sets up the level's
// controls: the second agent set (TPS_Player_Controller2, TPS_Canvas_UI2) off, then the
// level's vehicles, their controls and the agent with its overlay on, in field order.
// Which objects those are is scene data; every reference is optional and an empty one is
// skipped.
//
// Acts once, on its first frame. Main thread only.
#include "platform/scene/Component.h"

namespace game {

class LevelObjectiveScript : public engine::Component {
    GHOSTLINE_COMPONENT(LevelObjectiveScript, engine::Component)
public:
    engine::Ref<engine::GameObject> playerCar;       ///< switched on
    engine::Ref<engine::GameObject> playerCar_UI;    ///< switched on
    engine::Ref<engine::GameObject> RCK_UI;          ///< switched on
    engine::Ref<engine::GameObject> PlayerBike;      ///< switched on
    engine::Ref<engine::GameObject> MCK_UI;          ///< switched on
    engine::Ref<engine::GameObject> TPS_Player_Controller;   ///< switched on (last)
    engine::Ref<engine::GameObject> TPS_Canvas_UI;           ///< switched on
    engine::Ref<engine::GameObject> TPS_Player_Controller2;  ///< switched off
    engine::Ref<engine::GameObject> TPS_Canvas_UI2;          ///< switched off (first)

    void Start() override;
};

}  // namespace game
