#pragma once
// TrainingLevel: the way into and out of the practice level. The main menu's TRAINING
// button loads the "Training" scene; in it, the MENU button and the back key return to
// the main menu. Each button plays the click first.
#include "platform/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class TrainingLevel final : public engine::Component {
    GHOSTLINE_COMPONENT(TrainingLevel, engine::Component)
public:
    engine::Ref<engine::AudioSource> audionSource;  ///< the click
    bool backKeyLeaves = false;                      ///< the back key returns to the menu (in the level)

    void Training_Button_OnClick();
    void Home_Button_OnClick();

    void Update() override;
};

}  // namespace game
