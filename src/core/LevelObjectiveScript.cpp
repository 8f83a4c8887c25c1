/*
 * Puts a level's vehicles, agents and overlays into their starting state in a single pass, with no
 * state kept afterwards. The work is order-dependent, because one object may be referenced by
 * several fields.
 */
#include "core/LevelObjectiveScript.h"

#include "core/ObjectSwitch.h"

namespace game {

GHOSTLINE_REFLECT(LevelObjectiveScript, t) {
    t.field("playerCar", &LevelObjectiveScript::playerCar)
        .field("playerCar_UI", &LevelObjectiveScript::playerCar_UI)
        .field("RCK_UI", &LevelObjectiveScript::RCK_UI)
        .field("PlayerBike", &LevelObjectiveScript::PlayerBike)
        .field("MCK_UI", &LevelObjectiveScript::MCK_UI)
        .field("TPS_Player_Controller", &LevelObjectiveScript::TPS_Player_Controller)
        .field("TPS_Canvas_UI", &LevelObjectiveScript::TPS_Canvas_UI)
        .field("TPS_Player_Controller2", &LevelObjectiveScript::TPS_Player_Controller2)
        .field("TPS_Canvas_UI2", &LevelObjectiveScript::TPS_Canvas_UI2);
}

void LevelObjectiveScript::Start() {
    // Off before on: an object named both ways ends up on.
    hide(TPS_Canvas_UI2);
    hide(TPS_Player_Controller2);
    // A level without a car or bike can leave these references empty, since show ignores them.
    show(playerCar);
    show(playerCar_UI);
    show(RCK_UI);
    show(PlayerBike);
    show(MCK_UI);
    show(TPS_Canvas_UI);
    // Comes after its overlay, so the controls are already on when the agent is activated.
    show(TPS_Player_Controller);
}

}  // namespace game
