/*
 * Plays the intro flight in stages: AnimationDelay freezes the clip by setting its speed to 0 and
 * starts DelayTimer, which sets it back to 1 once the picture's time is over. Changing the speed
 * alone keeps the clip's position, so the flight resumes where it stopped.
 */
#include "guidance/AnimationHandler.h"

#include "core/GamePlayScript.h"
#include "core/ObjectSwitch.h"
#include "platform/render/Camera.h"

namespace game {

GHOSTLINE_REFLECT(AnimationHandler, t) {
    t.field("TutorialSprites", &AnimationHandler::TutorialSprites)
        .field("gamePlayScript", &AnimationHandler::gamePlayScript)
        .field("myAnimation", &AnimationHandler::myAnimation)
        .op("AnimationDelay", &AnimationHandler::AnimationDelay);
}

void AnimationHandler::Start() {
    myAnimation = getComponent<engine::Animation>();
    setFlightSpeed(0);
}

void AnimationHandler::setFlightSpeed(float speed) {
    if (!myAnimation) return;
    if (engine::AnimationState* flight = myAnimation->state(kClip)) flight->setSpeed(speed);
}

void AnimationHandler::AnimationDelay(int32_t number) {
    show(entry(TutorialSprites, number));
    setFlightSpeed(0);
    startSequence(DelayTimer(number), "delay");
}

engine::Sequence AnimationHandler::DelayTimer(int32_t number) {
    co_await engine::wait(kPictureSeconds);
    hide(entry(TutorialSprites, number));
    setFlightSpeed(1);
    if (number != kLastPicture) co_return;
    // The flight was released just above; switching the animation off in the same step keeps it
    // from moving on.
    if (myAnimation) myAnimation->setEnabled(false);
    if (auto* camera = getComponent<engine::Camera>()) camera->setEnabled(false);
    if (gamePlayScript) gamePlayScript->Display_Objective();
}

}  // namespace game
