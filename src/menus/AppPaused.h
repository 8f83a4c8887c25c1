#pragma once
// AppPaused: the pause notice. While the application is paused or out of focus it draws
// the immediate-mode label "Game paused" (x 100, y 100 from the top left, 50 x 30
// pixels) every frame. On its first frame it marks the first start ("FirstTime" 1).
// The window (or a test) reports focus and pause through ApplicationState, which sends
// the two messages below to every active object.
#include "platform/scene/Component.h"

namespace game {

class AppPaused : public engine::Component {
    GHOSTLINE_COMPONENT(AppPaused, engine::Component)
public:
    bool isPaused = false;  ///< the application is paused or has lost focus

    void Start() override;
    void LateUpdate() override;

    /// Messages from ApplicationState. Focus lost pauses the notice; a pause or resume
    /// also logs "Paused" followed by "True" or "False" ("PausedTrue").
    void OnApplicationFocus(bool focused);
    void OnApplicationPause(bool paused);
};

}  // namespace game
