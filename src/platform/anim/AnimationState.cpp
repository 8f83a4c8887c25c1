/*
 * Changes one clip's play head; a jump, start or stop raises epoch_ and sets includeStart_, so
 * events gathered before it can be told from those after it.
 */
#include "platform/anim/AnimationState.h"

namespace engine {

void AnimationState::setTime(float seconds) {
    time_ = seconds;
    includeStart_ = true;
    ++epoch_;
}

void AnimationState::setEnabled(bool on) {
    if (on == enabled_) return;
    if (!on) {
        stop();
        return;
    }
    enabled_ = true;
    includeStart_ = true;
    ++epoch_;
    if (weight_ <= 0) weight_ = 1;
}

void AnimationState::stop() {
    enabled_ = false;
    time_ = 0;
    weight_ = 0;
    fadeRate_ = 0;
    includeStart_ = true;
    ++epoch_;
}

}  // namespace engine
