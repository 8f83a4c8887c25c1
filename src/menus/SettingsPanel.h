#pragma once
// SettingsPanel: the main menu's settings — sound and music volume sliders (0..100), a
// full-screen switch and, on desktop, a quit button — on an always-active object whose
// `panel` child is the panel itself (hidden in the scene). Every change is stored at once
// through PlayerPreferences, so nothing needs a save button and nothing is lost when the
// game ends. Opening the panel reads the stored values into the controls without calling
// their change lists back.
//
// Every reference is optional; an empty one is skipped. Main thread only.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class SettingsPanel : public engine::Component {
    GHOSTLINE_COMPONENT(SettingsPanel, engine::Component)
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Slider> soundSlider;     ///< 0..100, whole numbers
    engine::Ref<engine::Slider> musicSlider;     ///< 0..100, whole numbers
    engine::Ref<engine::Text> fullscreenLabel;   ///< "FULL SCREEN: ON" / "FULL SCREEN: OFF"
    engine::Ref<engine::GameObject> quitButton;  ///< shown on desktop only
    engine::Ref<engine::AudioSource> audionSource;  ///< the click sound

    void Start() override;

    // Button and slider operations; the buttons play the click sound first.
    void Open_Button_OnClick();
    void Close_Button_OnClick();
    void Fullscreen_Button_OnClick();
    void Quit_Button_OnClick();
    void SoundVolume_Changed(float percent);
    void MusicVolume_Changed(float percent);

private:
    void refresh();
};

}  // namespace game
