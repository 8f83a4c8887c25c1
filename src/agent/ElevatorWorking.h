#pragma once
// ElevatorWorking: an elevator ride without a cabin. Asked by the agent controller (the
// agent stands in an "elevator" zone), it shows a black full-screen overlay and fades it
// in by 0.1 of opacity every 0.05 s, waits 1 s on the black screen, moves the agent to the
// destination (position and orientation angles), and fades back out the same way, then
// hides the overlay.
//
// The opacity `value` is 32-bit float arithmetic with the float constant 0.1, and it is
// never reset: from 0 the fade-in takes 10 steps (0.5 s, ending just above 1) and the
// fade-out 11 (0.55 s, ending at -0.1), so a later ride starts its fade-in from -0.1.
// A paused game holds the ride.
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace game {

class TPS;

class ElevatorWorking : public engine::Component {
    GHOSTLINE_COMPONENT(ElevatorWorking, engine::Component)
public:
    static constexpr float kStep = 0.1f;         ///< opacity per fade step
    static constexpr float kStepSeconds = 0.05f; ///< between fade steps
    static constexpr float kBlackSeconds = 1.0f; ///< on the black screen before the move

    engine::Ref<TPS> myTps;                     ///< the ride moves the object carrying it
    engine::Ref<engine::GameObject> newSpawnPoint;
    engine::Ref<engine::Image> elevatorBlack_Image;
    /// A ride has been asked for; the next frame starts it.
    bool startWorking = false;
    /// The overlay's opacity now.
    float value = 0;

    /// Called by the agent controller inside an "elevator" zone.
    void StartElevatorWorking();

    void Start() override;
    void Update() override;

private:
    void showOpacity();
    engine::Sequence Ride();
};

}  // namespace game
