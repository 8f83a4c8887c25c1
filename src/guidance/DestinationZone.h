#pragma once
// DestinationZone: what the two goal zones (CurrentDestination, FinalDestination) share.
// When a collider tagged "Player" enters the zone's trigger volume, the agent's root
// object is switched off, the mission succeeds, the goal display is shown and the goal
// camera starts swaying along world x: +4 units over 5 s, linear, and back, without end.
// Other tags are ignored.
//
// The agent's root is the object two levels above the entering collider, or the
// topmost one when the collider sits closer to the root (our agent carries its
// controller on its root object). The zone acts on the first arrival only: a second
// "Player" collider (the first-person body) finds it spent.
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace game {

class GameOverScript;

class DestinationZone : public engine::Component {
    GHOSTLINE_COMPONENT(DestinationZone, engine::Component)
public:
    /// World units the goal camera sways along x, and seconds one way takes.
    static constexpr float kSwayDistance = 4;
    static constexpr float kSwaySeconds = 5;

    engine::Ref<GameOverScript> gameOverScript;
    engine::Ref<engine::GameObject> destinationStay_Object;  ///< shown on arrival
    engine::Ref<engine::GameObject> finalDestinationCamera;  ///< sways on arrival

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    /// Between hiding the agent and reporting the success (FinalDestination marks the
    /// level complete here).
    virtual void onArrival() {}

private:
    bool reached_ = false;
};

/// The object `levels` parents above `g`, or the topmost ancestor when there are fewer.
engine::GameObject& ancestorOf(engine::GameObject& g, int levels);

}  // namespace game
