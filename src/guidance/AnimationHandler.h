#pragma once
// AnimationHandler: the level-1 intro camera. Its object carries the camera and the
// clip-animation component with the flight "cameraAnimation". The flight holds at its
// start until the mission controller releases it (clip speed 1, 1.5 s into level 1; on
// the other levels the controller switches this object off, so the clip never moves).
//
// The clip's four events call AnimationDelay(0..3): each one holds the flight, shows that
// tutorial picture for 2.5 s of scaled time and then lets the flight go on; the fourth
// ends the intro (clip animation and camera off) and has the mission controller show the
// level's objective. Skip switches the whole object off, which stops a picture's timer
// with it, so a skipped intro never shows the objective a second time.
#include "platform/anim/Animation.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

class GamePlayScript;

class AnimationHandler : public engine::Component {
    GHOSTLINE_COMPONENT(AnimationHandler, engine::Component)
public:
    /// The flight's clip name.
    static constexpr const char* kClip = "cameraAnimation";
    /// Seconds (scaled) a tutorial picture stays up.
    static constexpr float kPictureSeconds = 2.5f;
    /// The event number that ends the intro.
    static constexpr int32_t kLastPicture = 3;

    std::vector<engine::Ref<engine::GameObject>> TutorialSprites;  ///< pictures 0..3
    engine::Ref<GamePlayScript> gamePlayScript;  ///< shown the objective after the last picture
    engine::Ref<engine::Animation> myAnimation;  ///< this object's, taken on the first frame

    void Start() override;
    /// Called by the flight's events with the picture number 0..3. A number without a
    /// picture still holds and resumes the flight (and 3 still ends it).
    void AnimationDelay(int32_t number);

private:
    engine::Sequence DelayTimer(int32_t number);
    void setFlightSpeed(float speed);
};

}  // namespace game
