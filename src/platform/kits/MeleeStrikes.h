#pragma once
// MeleeStrikes: the third-person character's punch and kick. A strike plays its state on
// the character's Animator (one strike at a time, none while the character is in another
// tagged state such as death); the state's clip swings the hand or the leg and, by its
// events, calls OpenStrike / CloseStrike (0 the hand, 1 the leg) at the start and end of
// the blow's active window, so the StrikeVolume touches only during that window. A state
// left early (a death, a Play from elsewhere) closes its volume in the next Update.
//
// The volumes ride on the body's hand and foot: `body`, the body's own Animator, plays
// the same strike state as it starts (when it has it), and its clip swings the limb.
//
// PunchHigh is the punch aimed at the head (its own state and clip), for the mission
// layer's take-down from behind. Empty references are skipped; a state the Animator does
// not have makes that strike do nothing (logged once at start).
#include "platform/scene/Component.h"

#include <string>

namespace engine {

class Animator;
class AudioSource;
class StrikeVolume;

enum class StrikeLimb : int32_t { hand = 0, leg = 1 };
GHOSTLINE_ENUM(StrikeLimb, {"hand", 0}, {"leg", 1})

class MeleeStrikes final : public Component {
    GHOSTLINE_COMPONENT(MeleeStrikes, Component)
public:
    Ref<Animator> animator;
    /// The body's animator (optional): plays the strike's state too, moving the limb.
    Ref<Animator> body;
    Ref<StrikeVolume> hand;
    Ref<StrikeVolume> leg;
    /// Optional swishes, played as each strike starts.
    Ref<AudioSource> punchSound;
    Ref<AudioSource> kickSound;
    std::string punchState = "Punch";
    std::string punchHighState = "PunchHigh";
    std::string kickState = "Kick";
    /// The tag of the strike states: a strike starts only from an untagged state (so not
    /// during another strike or from death) and a volume stays open only in a state with it.
    std::string strikeTag = "Strike";
    /// Animator states that forbid a strike (the death state).
    std::string blockedState = "Dead";

    void Punch();
    void PunchHigh();
    void Kick();
    /// Clip events: open / close the volume of limb 0 (hand) or 1 (leg).
    void OpenStrike(int32_t limb);
    void CloseStrike(int32_t limb);
    /// A strike state is playing.
    bool isStriking() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void strike(const std::string& state, AudioSource* sound);
    StrikeVolume* volume(int32_t limb) const;
    void closeAll();
};

}  // namespace engine
