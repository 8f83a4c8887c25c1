#include "agent/ElevatorWorking.h"

#include "agent/TPS.h"
#include "platform/scene/Engine.h"

namespace game {

GHOSTLINE_REFLECT(ElevatorWorking, t) {
    t.field("myTps", &ElevatorWorking::myTps)
        .field("newSpawnPoint", &ElevatorWorking::newSpawnPoint)
        .field("elevatorBlack_Image", &ElevatorWorking::elevatorBlack_Image)
        .field("startWorking", &ElevatorWorking::startWorking)
        .field("value", &ElevatorWorking::value)
        .op("StartElevatorWorking", &ElevatorWorking::StartElevatorWorking);
}

void ElevatorWorking::StartElevatorWorking() { startWorking = true; }

void ElevatorWorking::Start() {
    if (elevatorBlack_Image) elevatorBlack_Image->gameObject().SetActive(false);
}

void ElevatorWorking::Update() {
    if (!startWorking) return;
    // Shown at the opacity it has now, so that the scene's colour cannot flash up first.
    showOpacity();
    if (elevatorBlack_Image) elevatorBlack_Image->gameObject().SetActive(true);
    startSequence(Ride(), "Ride");
    startWorking = false;
}

void ElevatorWorking::showOpacity() {
    if (elevatorBlack_Image) elevatorBlack_Image->color = {0, 0, 0, value};
}

engine::Sequence ElevatorWorking::Ride() {
    // Each comparison is on the float as stored, so the step counts are those of 32-bit
    // arithmetic (10 in, 11 out from 0).
    do {
        co_await engine::wait(kStepSeconds);
        value += kStep;
        showOpacity();
    } while (value < 1.0f);
    co_await engine::wait(kBlackSeconds);
    if (myTps && newSpawnPoint) {
        engine::Transform& agent = myTps->transform();
        agent.setPosition(newSpawnPoint->transform().position());
        agent.setEulerAngles(newSpawnPoint->transform().eulerAngles());
    }
    do {
        co_await engine::wait(kStepSeconds);
        value -= kStep;
        showOpacity();
    } while (value > 0.0f);
    if (elevatorBlack_Image) elevatorBlack_Image->gameObject().SetActive(false);
}

}  // namespace game
