#include "platform/kits/Ragdoll.h"

#include "platform/anim/Animator.h"
#include "platform/kits/CharacterInterface.h"
#include "platform/kits/HumanoidBody.h"
#include "platform/kits/RagdollSimulation.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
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
        .field("usePhysics", &Ragdoll::usePhysics)
        .field("knockSpeed", &Ragdoll::knockSpeed)
        .field("staysDown", &Ragdoll::staysDown)
        .field("solidsReach", &Ragdoll::solidsReach)
        .field("isLimp", &Ragdoll::isLimp)
        .field("impacts", &Ragdoll::impacts)
        .field("strongestImpact", &Ragdoll::strongestImpact)
        .op("ActivateRagdoll", &Ragdoll::ActivateRagdoll)
        .op("OnRagdollCollisionEnter", &Ragdoll::OnRagdollCollisionEnter)
        .validate([](Ragdoll& r) -> std::string {
            if (r.settleTime < 0 || r.getUpTime < 0) return "settleTime: times must not be negative";
            if (!(r.solidsReach >= 0)) return "solidsReach: must not be negative";
            return "";
        });
}

Ragdoll::Ragdoll() = default;
Ragdoll::~Ragdoll() = default;

HumanoidBody* Ragdoll::body() const {
    if (Animator* a = bodyAnimator.get())
        if (auto* b = a->gameObject().getComponent<HumanoidBody>()) return b;
    return gameObject().getComponentInChildren<HumanoidBody>();
}

void Ragdoll::FixedUpdate() {
    RagdollSimulation* sim = sim_.get();
    if (!sim) return;
    // A body asleep stays where it is: its bones (and their hit boxes) need no more moves.
    if (sim->asleep() && restWritten_) return;
    sim->step(Time::deltaTime());
    if (HumanoidBody* b = body()) sim->writeBack(*b);
    restWritten_ = sim->asleep();
}

void Ragdoll::OnDisable() {
    // A body switched off while limp stands again when it comes back.
    if (isLimp) standUp();
    isLimp = false;
}

void Ragdoll::standUp() {
    if (!sim_) return;
    // Get up where the body lies: the character comes to its hips.
    if (HumanoidBody* b = body())
        if (Transform* hips = b->GetBoneTransform(HumanBodyBones::Hips)) {
            Vec3 at = transform().position();
            transform().setPosition(Vec3(hips->position().x, at.y, hips->position().z));
        }
    sim_.reset();
    if (Animator* a = bodyAnimator.get()) a->setEnabled(true);
}

void Ragdoll::lieWhereFallen() {
    HumanoidBody* b = body();
    Transform* hips = b ? b->GetBoneTransform(HumanBodyBones::Hips) : nullptr;
    if (!sim_ || !hips) return;
    Vec3 at = transform().position();
    transform().setPosition(Vec3(hips->position().x, at.y, hips->position().z));
    sim_->writeBack(*b);  // the bones keep their places in the world
}

void Ragdoll::Start() {
    // The body's own animator, not the character's (a guard's states live on his object).
    if (bodyAnimator) return;
    if (auto* b = gameObject().getComponentInChildren<HumanoidBody>()) bodyAnimator = b->getComponent<Animator>();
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
    HumanoidBody* b = body();
    if (usePhysics && b) {
        // The bones are the bodies' now: the animator would pull them back into its pose.
        if (a) a->setEnabled(false);
        sim_ = std::make_unique<RagdollSimulation>(*b, transform().position().y, transform().forward() * -knockSpeed);
        restWritten_ = false;
        if (Transform* hips = b->GetBoneTransform(HumanBodyBones::Hips))
            sim_->addSolidsAround(hips->position(), solidsReach, gameObject());
    } else if (a && a->hasState(limpState)) {
        a->CrossFade(limpState, 0.1f);
    }
    co_await wait(settleTime);
    float waited = 0;
    while (sim_ && !sim_->asleep() && waited < settleTime) {
        waited += Time::deltaTime();
        co_await nextFrame();
    }
    ICharacter* c = character();
    if (staysDown) {
        lieWhereFallen();
        co_return;
    }
    if (c && !c->isAlive()) {
        if (!reviveOnGetUp) co_return;  // the dead stay down (and limp)
        c->setCurrentHealth(c->startingHealth());
    }
    standUp();
    if (c) c->RagdollGettingUp();
    a = bodyAnimator.get();
    if (a && a->hasState(getUpState)) a->Play(getUpState);
    co_await wait(getUpTime);
    if ((c = character())) c->ResetRagdoll();
    isLimp = false;
}

}  // namespace engine
