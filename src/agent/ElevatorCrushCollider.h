#pragma once
// ElevatorCrushCollider: a hazard volume (under an elevator) that kills the first-person
// player: the first collider to enter it whose object is tagged "Player" and carries the
// first-person kit's player takes its maximum hit points plus 1 of damage, and the crush
// sound plays at the player's position (volume 0.75, fully positional). It acts once.
// The third-person agent, also tagged "Player", has no first-person player and is spared.
//
// The volume is the object's trigger collider; an object placed without any collider
// gets a unit box trigger when the component wakes.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace game {

class ElevatorCrushCollider : public engine::Component {
    GHOSTLINE_COMPONENT(ElevatorCrushCollider, engine::Component)
public:
    engine::AssetRef<engine::AudioClip> squishSnd;
    /// The crush has happened.
    bool fxPlayed = false;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
