/*
 * Plays punch and kick animations and keeps the hand and leg strike volumes from staying open
 * outside them. The three moves share strike(), which refuses to start during another strike or in
 * the blocked state. OpenStrike and CloseStrike work one limb's volume, and Update closes both
 * once the Animator is out of the striking states. Striking is judged by the current state's tag,
 * so a strike state must carry strikeTag or its volume is shut at the next Update.
 */
#include "platform/kits/MeleeStrikes.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/StrikeVolume.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(MeleeStrikes, t) {
    t.field("animator", &MeleeStrikes::animator)
        .field("body", &MeleeStrikes::body)
        .field("hand", &MeleeStrikes::hand)
        .field("leg", &MeleeStrikes::leg)
        .field("punchSound", &MeleeStrikes::punchSound)
        .field("kickSound", &MeleeStrikes::kickSound)
        .field("punchState", &MeleeStrikes::punchState)
        .field("punchHighState", &MeleeStrikes::punchHighState)
        .field("kickState", &MeleeStrikes::kickState)
        .field("strikeTag", &MeleeStrikes::strikeTag)
        .field("blockedState", &MeleeStrikes::blockedState)
        .op("Punch", &MeleeStrikes::Punch)
        .op("PunchHigh", &MeleeStrikes::PunchHigh)
        .op("Kick", &MeleeStrikes::Kick)
        .op("OpenStrike", &MeleeStrikes::OpenStrike)
        .op("CloseStrike", &MeleeStrikes::CloseStrike);
}

void MeleeStrikes::Start() {
    if (!animator) animator = getComponent<Animator>();
    if (!animator) {
        Debug::log("MeleeStrikes: no Animator on " + name() + "; it cannot strike");
        return;
    }
    // A missing state is only logged here; strike() later ignores a request for it.
    for (const std::string* s : {&punchState, &punchHighState, &kickState})
        if (!animator->hasState(*s)) Debug::log("MeleeStrikes: the Animator of " + name() + " has no state '" + *s + "'");
}

void MeleeStrikes::Punch() { strike(punchState, punchSound.get()); }
void MeleeStrikes::PunchHigh() { strike(punchHighState, punchSound.get()); }
void MeleeStrikes::Kick() { strike(kickState, kickSound.get()); }

void MeleeStrikes::strike(const std::string& state, AudioSource* sound) {
    if (!animator || !animator->hasState(state)) return;
    const AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo();
    // A move asked for during a strike is dropped, not queued.
    if (now.IsTag(strikeTag) || now.IsName(blockedState)) return;
    // The new move starts with both volumes shut, whatever the previous state left open.
    closeAll();
    animator->Play(state);
    // The second Animator is optional: if it is unset or lacks the state, the strike goes on
    // without it.
    if (Animator* limbs = body.get(); limbs && limbs->hasState(state)) limbs->CrossFade(state, 0.05f);
    if (sound) sound->Play();
}

bool MeleeStrikes::isStriking() const {
    return animator && animator->GetCurrentAnimatorStateInfo().IsTag(strikeTag);
}

void MeleeStrikes::OpenStrike(int32_t limb) {
    if (StrikeVolume* v = volume(limb)) v->Open();
}

void MeleeStrikes::CloseStrike(int32_t limb) {
    if (StrikeVolume* v = volume(limb)) v->Close();
}

void MeleeStrikes::Update() {
    const bool open = (hand && hand->isOpen()) || (leg && leg->isOpen());
    // Catches a strike cut short, where the state changed before CloseStrike was called.
    if (open && !isStriking()) closeAll();
}

void MeleeStrikes::OnDisable() { closeAll(); }

StrikeVolume* MeleeStrikes::volume(int32_t limb) const {
    switch (static_cast<StrikeLimb>(limb)) {
        case StrikeLimb::hand: return hand.get();
        case StrikeLimb::leg: return leg.get();
    }
    // Any other number selects no volume, so OpenStrike and CloseStrike do nothing.
    return nullptr;
}

void MeleeStrikes::closeAll() {
    if (hand) hand->Close();
    if (leg) leg->Close();
}

}  // namespace engine
