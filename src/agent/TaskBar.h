#pragma once
// The step shared by the four progress-bar tasks (security-system hack, data transfer,
// camera disabling, file stealing): each frame of a running task adds frame time x 0.15 to
// the accumulated progress and shows it on the bar. The bar's fill is clamped to 0..1, so
// the step that takes the progress to 1 or past it fills the bar exactly: the task is
// then done (after 1 / 0.15 ~ 6.67 s of game time, whatever the frame rate); the task
// reports and then empties the bar.
#include "platform/ui/Image.h"

#include <algorithm>

namespace game {

inline constexpr float kTaskRate = 0.15f;  ///< progress per second of game time

/// One frame of a running task; true in the frame it completes. `bar` may be empty.
inline bool stepTaskBar(float& progress, engine::Image* bar, float deltaTime) {
    progress += deltaTime * kTaskRate;
    float fill = std::clamp(progress, 0.0f, 1.0f);
    if (bar) {
        bar->setFillAmount(progress);
        fill = bar->fillAmount();
    }
    return fill == 1.0f;
}

}  // namespace game
