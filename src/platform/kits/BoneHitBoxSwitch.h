#pragma once
// BoneHitBoxSwitch: keeps a character's bone hit boxes (the BoxColliders of its BoneHitBoxes)
// in physics only while something can strike them. A bone hit box moving with every step
// of a walk costs the physics world a few microseconds a frame, seventeen of them a body;
// so they are on while a first-person player is in play (its shots and its crosshair reach
// anywhere) or while the third-person agent (the object tagged "Player" found at start)
// stands within `reach` of the character, and off otherwise. Checked every `period`
// seconds of game time; with no agent in the scene they stay on. The ragdoll reads their
// sizes whether they are on or not.
#include "platform/scene/Component.h"

#include <vector>

namespace engine {

class BoxCollider;
class Transform;

class BoneHitBoxSwitch final : public Component {
    GHOSTLINE_COMPONENT(BoneHitBoxSwitch, Component)
public:
    float reach = 4;       ///< world units from the agent (a fist's reach and a run's step)
    float period = 0.25f;  ///< seconds between checks
    bool boxesOn = true;   ///< read

    void Start() override;
    void Update() override;

private:
    bool wanted() const;
    void apply(bool on);
    std::vector<Ref<BoxCollider>> boxes_;
    Ref<Transform> agent_;
    float nextCheck_ = 0;
};

}  // namespace engine
