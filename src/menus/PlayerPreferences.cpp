/*
 * Keeps the settings store as the one source of truth for volumes and full screen. Setters write
 * the store first, then pass the value on to the audio system or the application state; apply()
 * does the same for values already stored.
 */
#include "menus/PlayerPreferences.h"

#include "core/GameNames.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Application.h"
#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <string_view>

namespace game::PlayerPreferences {

namespace {

// The key is tested first so that a stored 0 stays silent while a missing key means 100. A stored
// 250 reads as 100 and -5 as 0.
int32_t percent(engine::Engine& e, std::string_view key) {
    engine::SettingsStore& store = e.settings();
    return store.hasKey(key) ? std::clamp(store.getInt(key), 0, 100) : 100;
}

// Reads both volumes back from the store, so a setter must store its value before calling this. 50
// percent becomes 0.5.
void applyVolumes(engine::Engine& e) {
    e.subsystem<engine::AudioSystem>().setVolumes(static_cast<float>(soundVolume(e)) / 100,
                                                   static_cast<float>(musicVolume(e)) / 100);
}

}  // namespace

int32_t soundVolume(engine::Engine& e) { return percent(e, Keys::soundVolume); }
int32_t musicVolume(engine::Engine& e) { return percent(e, Keys::musicVolume); }
bool fullscreen(engine::Engine& e) { return e.settings().getInt(Keys::fullscreen) != 0; }

void apply(engine::Engine& e) {
    applyVolumes(e);
    auto& application = e.subsystem<engine::ApplicationState>();
    // Switches only on a difference, so a window already in the stored mode is left alone.
    if (application.isFullscreen() != fullscreen(e)) application.setFullscreen(fullscreen(e));
}

void setSoundVolume(engine::Engine& e, int32_t value) {
    e.settings().setInt(Keys::soundVolume, std::clamp(value, 0, 100));
    applyVolumes(e);
}

void setMusicVolume(engine::Engine& e, int32_t value) {
    e.settings().setInt(Keys::musicVolume, std::clamp(value, 0, 100));
    applyVolumes(e);
}

void setFullscreen(engine::Engine& e, bool on) {
    e.settings().setInt(Keys::fullscreen, on ? 1 : 0);
    e.subsystem<engine::ApplicationState>().setFullscreen(on);
}

void noteFullscreen(engine::Engine& e, bool on) {
    e.settings().setInt(Keys::fullscreen, on ? 1 : 0);
    e.subsystem<engine::ApplicationState>().noteFullscreen(on);
}

}  // namespace game::PlayerPreferences
