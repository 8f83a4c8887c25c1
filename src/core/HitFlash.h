#pragma once
// HitFlash: a full-screen tint on the gameplay canvas, on the object named "HitFlash",
// that flashes when a guard's burst hurts the agent or the rescued agent, so the player
// sees the hit land. The object's Image gives the colour and the peak opacity; between
// flashes it is drawn fully transparent (and never catches the pointer).
#include "platform/scene/Component.h"

#include <string_view>

namespace game {

class HitFlash : public engine::Component {
    GHOSTLINE_COMPONENT(HitFlash, engine::Component)
public:
    /// The object that carries the screen's flash.
    static constexpr std::string_view kObjectName = "HitFlash";
    /// Seconds of scaled time the flash takes to fade out (a paused game holds it).
    float fadeTime = 0.6f;
    /// Flashes counted since the scene started (read by tests and scenarios).
    int32_t flashes = 0;

    void Start() override;
    /// Shows the tint at its full opacity and fades it out over fadeTime.
    void Flash();
    /// Flashes the scene's "HitFlash" object, if there is one.
    static void FlashScreen();
};

}  // namespace game
