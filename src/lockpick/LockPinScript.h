#pragma once
// LockPinScript: the lock body that the pins strike (its object carries a 2D collider).
// Every strike is judged against the pin's tag and the record's grade:
//
//   tag        counts when lockedPins is   throws the pins back when it is
//   GoodPin    0 to 4                      never
//   BadPin1    4                           0 to 3
//   BadPin2    3                           0 to 2
//   BadPin3    2                           0 or 1
//   BadPin4    1                           0
//   BadPin5    0                           never
//
// A grade judges "GoodPin" and its own bad tags only ("Newbie" BadPin1, "Apprentice"
// BadPin1-2, ... "Master" BadPin1-5); any other tag, or a grade that is none of the five,
// does nothing. A pin that counts plays the pin-lock sound; a wrong order sets the count
// to 0, plays the reset sound and, 0.1 s later, throws the pins back (RestPinsPosition),
// keeping their tags. A strike while the count already stands at 5 does nothing: the lock
// opens at the next frame and a sixth count would keep it shut.
//
// Opening, in the frame after the fifth pin counted: the record's indices are cleared
// and it is marked for a fresh assignment, the bolt sound plays, the bolt's animator is
// switched on, the pick is deactivated and "Game Over" is logged; the door-crack sound
// follows 1 s later and the agent controller's OpenTheDoor 2 s after that. The lock's
// own sequences are never cancelled; they end early only when this object is deactivated.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string_view>

namespace game {

class VariableManager;
class LockManagerScript;
class DifficultyManagerScript;
class PinHitScript;
class TPS;

class LockPinScript : public engine::Component {
    GHOSTLINE_COMPONENT(LockPinScript, engine::Component)
public:
    /// Local height (in the pins' parent) that RestPinsPosition puts every pin back to.
    static constexpr float kPinRestHeight = 2.41f;
    /// Pins needed to open the lock.
    static constexpr int32_t kPinsToOpen = 5;
    /// Scaled seconds: strike to pins thrown back; opening to door-crack sound; door-crack
    /// sound to OpenTheDoor. After a throw-back the pick comes free on the same clock as
    /// after a push (PinHitScript::kAnimationBack, then kReady).
    static constexpr float kResetDelay = 0.1f;
    static constexpr float kDoorCrackDelay = 1.0f;
    static constexpr float kOpenDoorDelay = 2.0f;

    /// Pins that have counted in this attempt, 0 to 5.
    int32_t lockedPins = 0;
    engine::Ref<engine::GameObject> lockpick;       ///< the pick; deactivated when the lock opens
    engine::Ref<engine::Animator> boltAnim;         ///< switched on when the lock opens: the bolt slides
    engine::Ref<engine::GameObject> soundBolt;      ///< audio source: the bolt
    engine::Ref<engine::GameObject> soundPinLock;   ///< audio source: a pin has counted
    engine::Ref<engine::GameObject> soundPinReset;  ///< audio source: the pins are thrown back
    engine::Ref<VariableManager> variableManager;   ///< the lock record (looked up by tag on the first frame)
    engine::Ref<LockManagerScript> lockManager;     ///< supplies the pin list
    engine::Ref<DifficultyManagerScript> difficultyManager;
    engine::Ref<engine::AudioSource> doorCrack_Sound;
    engine::Ref<PinHitScript> pinHitScript;         ///< the pick's script
    /// The agent controller; told OpenTheDoor once the lock is picked.
    engine::Ref<TPS> tps;

    /// Throws the pins back to their rest height (logging each pin's world height first),
    /// sets the grade to "Newbie" (needsReset on, resetSame off), frees the pick after
    /// 1.2 s and starts the attempt again. Pin tags are not touched. Called by the reset
    /// sequence and by the agent controller (the lock screen's back button, and the
    /// clean-up after a door has opened).
    void RestPinsPosition();

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    VariableManager* record();
    void judge(std::string_view tag);
    void open();
    engine::Sequence WaitReset();
    engine::Sequence ResetThePins();
    engine::Sequence GiveCallToOpenTheDoor();
};

}  // namespace game
