#pragma once
// DestinationChecker: the get-out zone at the end of a driving section. While a collider
// tagged "Player" of the driven vehicle (`Bus_Vehicle` or below it) stays in the zone's
// trigger volume, the get-out button `doorForTPS` shows; it goes when that collider
// leaves. The agent walking in on foot does not count.
//
// Convert_VehicleTo_TPS (bound to the get-out button) swaps the driven vehicle for its
// parked copy and puts the agent back on foot at `TPS_Point`, then reports the section
// done to the mission controller. It switches the zone's own box volume off first, so the
// zone is dead afterwards: nothing shows the button again.
//
// Every reference is set in the scene; an empty one is skipped.
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace game {

class GamePlayScript;

class DestinationChecker : public engine::Component {
    GHOSTLINE_COMPONENT(DestinationChecker, engine::Component)
public:
    engine::Ref<GamePlayScript> gamePlayScript;
    engine::Ref<engine::GameObject> doorForTPS;  ///< the get-out button
    engine::Ref<engine::GameObject> dumyBus;     ///< the parked copy of the vehicle
    engine::Ref<engine::GameObject> TPS_UI;      ///< on-foot controls
    engine::Ref<engine::GameObject> TPS_Controller_parent;  ///< the on-foot agent's root
    engine::Ref<engine::GameObject> TPS_Controller_Model;   ///< the agent's body, placed on exit
    engine::Ref<engine::GameObject> TPS_Point;   ///< where the agent stands after getting out
    engine::Ref<engine::GameObject> Bus_Vehicle; ///< the driven body; its parent is the whole vehicle
    engine::Ref<engine::GameObject> Bus_UI;      ///< driving controls
    engine::Ref<engine::GameObject> RCK_UI;      ///< driving controls (the second set)
    engine::Ref<engine::GameObject> DummyBusFlame;   ///< optional effect on the parked copy
    engine::Ref<engine::GameObject> policeCarFlame;  ///< optional; its parent carries a box collider
    engine::Ref<engine::GameObject> policeTotalKills_Bar;  ///< optional progress bar
    engine::Ref<engine::GameObject> carTimer;    ///< countdown display of a car section
    engine::Ref<engine::GameObject> bikeTimer;   ///< countdown display of a bike section

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Gets the agent out of the vehicle (the get-out button).
    void Convert_VehicleTo_TPS();

private:
    /// A "Player" collider of the driven vehicle (any "Player" when Bus_Vehicle is unset).
    bool isDriven(const engine::Collider& other) const;
};

}  // namespace game
