#pragma once
// SplashScreen: the component of the splash scene (build index 0). On its first frame it
// starts two sequences side by side: one loads "MainMenu" 2 s later; the other, a
// fallback for a menu scene that cannot be loaded, loads the next scene in build order
// 18 s after the start. Whichever load happens first replaces the splash scene and ends
// both sequences with it, so the fallback only acts when the hand-over failed.
//
// Waits are in seconds of scaled game time.
#include "platform/scene/Component.h"

namespace game {

class SplashScreen : public engine::Component {
    GHOSTLINE_COMPONENT(SplashScreen, engine::Component)
public:
    static constexpr float kHandOverSeconds = 2;
    /// The fallback waits twice, 15 s and then 3 s.
    static constexpr float kFallbackFirstSeconds = 15;
    static constexpr float kFallbackSecondSeconds = 3;

    void Start() override;

    /// Waits 2 s, then loads "MainMenu" by name.
    engine::Sequence DisableSplashScreen();
    /// Waits 15 s and 3 s, then loads the scene after the active one in build order. A
    /// splash scene that is not in the build list has no next scene: one log line, no load.
    engine::Sequence LoadNextScene();
};

}  // namespace game
