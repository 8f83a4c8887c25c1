/*
 * Connects the settings controls to PlayerPreferences and holds no setting values itself. Data
 * flows two ways: refresh() copies stored values into the controls, and the slider and full-screen
 * handlers send changes back to be stored and applied. The panel object is only shown and hidden.
 */
#include "menus/SettingsPanel.h"
#include "core/ButtonClick.h"

#include "core/ObjectSwitch.h"
#include "menus/PlayerPreferences.h"
#include "platform/render/Application.h"
#include "platform/scene/Engine.h"

#include <cmath>

namespace game {

GHOSTLINE_REFLECT(SettingsPanel, t) {
    t.field("panel", &SettingsPanel::panel)
        .field("soundSlider", &SettingsPanel::soundSlider)
        .field("musicSlider", &SettingsPanel::musicSlider)
        .field("fullscreenLabel", &SettingsPanel::fullscreenLabel)
        .field("quitButton", &SettingsPanel::quitButton)
        .field("audionSource", &SettingsPanel::audionSource)
        .op("Open_Button_OnClick", &SettingsPanel::Open_Button_OnClick)
        .op("Close_Button_OnClick", &SettingsPanel::Close_Button_OnClick)
        .op("Fullscreen_Button_OnClick", &SettingsPanel::Fullscreen_Button_OnClick)
        .op("Quit_Button_OnClick", &SettingsPanel::Quit_Button_OnClick)
        .op("SoundVolume_Changed", &SettingsPanel::SoundVolume_Changed)
        .op("MusicVolume_Changed", &SettingsPanel::MusicVolume_Changed);
}

void SettingsPanel::Start() {
    // A phone or a browser tab has no quit of its own to offer.
    if (engine::Application::platform() != engine::RuntimePlatform::Desktop) hide(quitButton);
}

// Sets the sliders without notifying; otherwise filling them in would call the change handlers and
// write the values straight back to the store.
void SettingsPanel::refresh() {
    engine::Engine& e = engine::Engine::current();
    if (soundSlider) soundSlider->setValueWithoutNotify(static_cast<float>(PlayerPreferences::soundVolume(e)));
    if (musicSlider) musicSlider->setValueWithoutNotify(static_cast<float>(PlayerPreferences::musicVolume(e)));
    if (fullscreenLabel)
        fullscreenLabel->text = PlayerPreferences::fullscreen(e) ? "FULL SCREEN: ON" : "FULL SCREEN: OFF";
}

void SettingsPanel::Open_Button_OnClick() {
    playButtonClick(audionSource);
    // Refreshing before showing picks up changes made while the panel was closed, such as a
    // full-screen switch by the window itself.
    refresh();
    show(panel);
}

void SettingsPanel::Close_Button_OnClick() {
    playButtonClick(audionSource);
    hide(panel);
}

void SettingsPanel::Fullscreen_Button_OnClick() {
    playButtonClick(audionSource);
    engine::Engine& e = engine::Engine::current();
    // Toggles the stored flag, not the label or the window state; the refresh after it then reads
    // the new value, so a stored on becomes off and the label follows.
    PlayerPreferences::setFullscreen(e, !PlayerPreferences::fullscreen(e));
    refresh();
}

void SettingsPanel::Quit_Button_OnClick() {
    playButtonClick(audionSource);
    engine::Application::quit();
}

void SettingsPanel::SoundVolume_Changed(float percent) {
    // Rounds to the nearest whole percent, so 49.6 is stored as 50 where a plain cast would give
    // 49. The setter clamps the result to 0..100.
    PlayerPreferences::setSoundVolume(engine::Engine::current(), static_cast<int32_t>(std::lround(percent)));
}

void SettingsPanel::MusicVolume_Changed(float percent) {
    PlayerPreferences::setMusicVolume(engine::Engine::current(), static_cast<int32_t>(std::lround(percent)));
}

}  // namespace game
