#pragma once
// ButtonsHintScript: the controls-hint panel. The hint button opens it over the overlay of
// the current view (the pause, hint and weapon-choice buttons go away meanwhile); its Back
// button closes it and brings them back.
//
// The view is `changeFTPS`: the agent controller sets it when it switches to first person.
// The way back to third person clears only the weapon panel's flag of the same name, so
// when `weaponSelectionScript` is set and its flag says third person, this flag is cleared
// too before the panel opens or closes: the panel then hides and restores the third-person
// overlay again instead of putting the first-person one up over the agent.
//
// Every reference is set in the scene and optional. Main thread only; the operations are
// for the panel's buttons (and scripts).
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

namespace game {

class WeaponSelectionScript;

class ButtonsHintScript : public engine::Component {
    GHOSTLINE_COMPONENT(ButtonsHintScript, engine::Component)
public:
    engine::Ref<engine::GameObject> buttonsHint_UI;         ///< the controls-hint panel
    engine::Ref<engine::GameObject> weaponSelectionButton;  ///< opens the weapon-choice panel
    engine::Ref<engine::GameObject> TPS_UI;                 ///< third-person control overlay
    engine::Ref<engine::GameObject> FPS_UI;                 ///< first-person control overlay
    engine::Ref<engine::GameObject> hintButton;             ///< opens this panel
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::AudioSource> buttonClick_Sound;
    /// True once the agent has switched to first person (set by the agent controller);
    /// false on creation. Cleared on the way back as the header says.
    bool changeFTPS = false;
    /// The weapon panel, whose changeFTPS the return to third person clears (optional).
    engine::Ref<WeaponSelectionScript> weaponSelectionScript;

    /// Hides the panel and the hint button (the mission controller's OK shows the button).
    void Start() override;

    // Button operations; each plays the click first.
    void hint_Button_OnClick();
    void Back_Button_OnClick();

private:
    /// The overlay of the current view, after catching up with a return to third person.
    engine::GameObject* viewOverlay();
};

}  // namespace game
