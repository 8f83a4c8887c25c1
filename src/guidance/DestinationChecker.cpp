/*
 * Handles the change from driving to walking at a stopping zone. The trigger calls show doorForTPS
 * while the driven vehicle is inside and hide it when the vehicle leaves. Convert_VehicleTo_TPS
 * then makes the change in one go: it swaps the vehicle for a parked copy, places the agent,
 * exchanges the interfaces and has the mission controller show the third objective.
 */
#include "guidance/DestinationChecker.h"

#include "core/GameNames.h"
#include "core/GamePlayScript.h"
#include "core/ObjectSwitch.h"
#include "platform/physics/BoxCollider.h"

namespace game {

GHOSTLINE_REFLECT(DestinationChecker, t) {
    t.field("gamePlayScript", &DestinationChecker::gamePlayScript)
        .field("doorForTPS", &DestinationChecker::doorForTPS)
        .field("dumyBus", &DestinationChecker::dumyBus)
        .field("TPS_UI", &DestinationChecker::TPS_UI)
        .field("TPS_Controller_parent", &DestinationChecker::TPS_Controller_parent)
        .field("TPS_Controller_Model", &DestinationChecker::TPS_Controller_Model)
        .field("TPS_Point", &DestinationChecker::TPS_Point)
        .field("Bus_Vehicle", &DestinationChecker::Bus_Vehicle)
        .field("Bus_UI", &DestinationChecker::Bus_UI)
        .field("RCK_UI", &DestinationChecker::RCK_UI)
        .field("DummyBusFlame", &DestinationChecker::DummyBusFlame)
        .field("policeCarFlame", &DestinationChecker::policeCarFlame)
        .field("policeTotalKills_Bar", &DestinationChecker::policeTotalKills_Bar)
        .field("carTimer", &DestinationChecker::carTimer)
        .field("bikeTimer", &DestinationChecker::bikeTimer)
        .op("Convert_VehicleTo_TPS", &DestinationChecker::Convert_VehicleTo_TPS);
}

bool DestinationChecker::isDriven(const engine::Collider& other) const {
    if (!other.gameObject().CompareTag(Tags::player)) return false;
    // The agent on foot is a "Player" too: getting him "out" of a vehicle he never got
    // into would put the parked copy where the vehicle waits and skip the drive.
    const engine::GameObject* vehicle = Bus_Vehicle;
    // With no vehicle assigned there is nothing to compare against, so any collider tagged
    // "Player" counts as driven.
    if (!vehicle) return true;
    const engine::Transform& t = other.transform();
    // The tagged collider may sit on the vehicle object itself or on a child of it.
    return &t == &vehicle->transform() || t.isChildOf(vehicle->transform());
}

void DestinationChecker::OnTriggerStay(engine::Collider& other) {
    if (isDriven(other)) show(doorForTPS);
}

void DestinationChecker::OnTriggerExit(engine::Collider& other) {
    if (isDriven(other)) hide(doorForTPS);
}

namespace {

// Gives nullptr for a missing object and for one at the scene root, so callers must handle both.
engine::GameObject* parentOf(engine::GameObject* g) {
    engine::Transform* p = g ? g->transform().parent() : nullptr;
    return p ? &p->gameObject() : nullptr;
}

void enableBox(engine::GameObject* g, bool on) {
    if (!g) return;
    if (auto* box = g->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

}  // namespace

void DestinationChecker::Convert_VehicleTo_TPS() {
    // Switched off so that the zone stops reporting the vehicle; a later stay call would show
    // doorForTPS again after it is hidden below.
    enableBox(&gameObject(), false);

    if (dumyBus && Bus_Vehicle) {
        // The parked copy takes the driven vehicle's heading as well as its place: the
        // vehicle stops wherever the player left it, not where the scene put the copy.
        const engine::Transform& driven = Bus_Vehicle->transform();
        dumyBus->transform().setPositionAndRotation(driven.position(), driven.rotation());
    }
    show(dumyBus);
    engine::GameObject* vehicle = parentOf(Bus_Vehicle);
    // Hiding the parent takes everything beneath it along with the vehicle. A vehicle without a
    // parent is hidden itself.
    hide(vehicle ? vehicle : Bus_Vehicle.get());

    hide(Bus_UI);
    hide(RCK_UI);

    // The agent is moved before his controller is shown, so he appears already at TPS_Point. If
    // either reference is missing, he appears wherever he was left.
    if (TPS_Controller_Model && TPS_Point) {
        engine::Transform& body = TPS_Controller_Model->transform();
        body.setPosition(TPS_Point->transform().position());
        body.setEulerAngles(TPS_Point->transform().eulerAngles());
    }
    show(TPS_UI);
    show(TPS_Controller_parent);

    hide(DummyBusFlame);
    if (policeCarFlame) {
        show(policeCarFlame);
        // The box belongs to the object holding the flame, not to the flame, so it is looked up on
        // the parent. A flame without a parent is just shown.
        enableBox(parentOf(policeCarFlame), true);
    }
    hide(doorForTPS);

    hide(carTimer);
    hide(bikeTimer);

    if (gamePlayScript) gamePlayScript->Show_3rd_Objective();
    show(policeTotalKills_Bar);
}

}  // namespace game
