#pragma once
// Ragdoll: the controller kit's ragdoll, on a character (an ICharacter on the object or
// above) with a humanoid body. "ActivateRagdoll" makes the character go limp: the
// character hands its body over (EnableRagdoll), the body collapses (its limp state) and
// settles for `settleTime` seconds; a living character (or any, with `reviveOnGetUp`, a
// practice dummy) then gets up (RagdollGettingUp, the get-up state) and, `getUpTime`
// later, stands (ResetRagdoll). A dead one stays down, and so does any body with
// `staysDown` (a dead guard, who has no character of its own): once still, its object
// moves under the hips so that what finds the body finds it where it lies. Hits on the
// limp body are counted from the body parts' "OnRagdollCollisionEnter".
//
// With `usePhysics` the body falls as rigid bodies (RagdollSimulation) that meet the
// level's still solids within `solidsReach` of the hips; otherwise it plays its
// animated collapse.
#include "platform/kits/RagdollCollision.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace engine {

class Animator;
class HumanoidBody;
class ICharacter;
class RagdollSimulation;

class Ragdoll final : public Component {
    GHOSTLINE_COMPONENT(Ragdoll, Component)
public:
    Ref<Animator> bodyAnimator;             ///< the body's animator; found below when empty
    std::string limpState = "Death";
    std::string getUpState = "GetUp";
    float settleTime = 2.5f;                ///< seconds limp before getting up
    float getUpTime = 1.2f;                 ///< seconds the get-up takes
    bool reviveOnGetUp = false;             ///< a spent dummy gets up with its starting health
    bool usePhysics = true;                 ///< fall as rigid bodies (else the limp state)
    float knockSpeed = 2;                   ///< world units per second the chest is knocked back
    bool staysDown = false;                 ///< never gets up, alive or not
    float solidsReach = 2.5f;               ///< world units around the hips whose solids it meets
    bool isLimp = false;                    ///< read
    int32_t impacts = 0;                    ///< body-part collisions while limp (read)
    float strongestImpact = 0;              ///< world units per second (read)

    void ActivateRagdoll();
    void OnRagdollCollisionEnter(const RagdollCollision& collision);

    /// The simulated body while limp, or nullptr.
    const RagdollSimulation* simulation() const { return sim_.get(); }

    Ragdoll();
    ~Ragdoll() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    HumanoidBody* body() const;
    void standUp();
    Sequence Limp();
    void lieWhereFallen();
    ICharacter* character() const;
    std::unique_ptr<RagdollSimulation> sim_;
    bool restWritten_ = false;  ///< the sleeping pose is on the bones already
};

}  // namespace engine
