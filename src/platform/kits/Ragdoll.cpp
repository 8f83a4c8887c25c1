#include "platform/kits/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/kits/CharacterInterface.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(Ragdoll, t) {
    t.field("bodyAnimator", &Ragdoll::bodyAnimator)
        .field("limpState", &Ragdoll::limpState)
        .field("getUpState", &Ragdoll::getUpState)
        .field("settleTime", &Ragdoll::settleTime)
        .field("getUpTime", &Ragdoll::getUpTime)
        .field("reviveOnGetUp", &Ragdoll::reviveOnGetUp)
        .field("isLimp", &Ragdoll::isLimp)
        .field("impacts", &Ragdoll::impacts)
        .field("strongestImpact", &Ragdoll::strongestImpact)
        .op("ActivateRagdoll", &Ragdoll::ActivateRagdoll)
        .op("OnRagdollCollisionEnter", &Ragdoll::OnRagdollCollisionEnter)
        .validate([](Ragdoll& r) -> std::string {
            if (r.settleTime < 0 || r.getUpTime < 0) return "settleTime: times must not be negative";
            return "";
        });
}

void Ragdoll::Start() {
    if (!bodyAnimator) bodyAnimator = gameObject().getComponentInChildren<Animator>();
}

ICharacter* Ragdoll::character() const { return characterOf(gameObject()); }

void Ragdoll::ActivateRagdoll() {
    if (isLimp) return;  // already down: a second blow does not restart the fall
    startSequence(Limp(), "Limp");
}

void Ragdoll::OnRagdollCollisionEnter(const RagdollCollision& collision) {
    if (!isLimp) return;
    ++impacts;
    strongestImpact = std::max(strongestImpact, collision.impactStrength);
}

Sequence Ragdoll::Limp() {
    isLimp = true;
    impacts = 0;
    strongestImpact = 0;
    if (ICharacter* c = character()) {
        c->setRagdolled(true);
        c->EnableRagdoll();
    }
    Animator* a = bodyAnimator.get();
    if (a && a->hasState(limpState)) a->CrossFade(limpState, 0.1f);
    co_await wait(settleTime);
    ICharacter* c = character();
    if (c && !c->isAlive()) {
        if (!reviveOnGetUp) co_return;  // the dead stay down (and limp)
        c->setCurrentHealth(c->startingHealth());
    }
    if (c) c->RagdollGettingUp();
    a = bodyAnimator.get();
    if (a && a->hasState(getUpState)) a->Play(getUpState);
    co_await wait(getUpTime);
    if ((c = character())) c->ResetRagdoll();
    isLimp = false;
}

}  // namespace engine
