#pragma once
// PlayerPreferences: the player's own settings — sound volume, music volume, full screen —
// kept in the settings store under keys of the game's own (Keys::soundVolume, ...), apart
// from the saved progress. Volumes are whole percents 0..100, absent meaning 100; values
// outside are clamped when read, so a damaged or hand-edited store cannot make the game
// louder than full or fail to start.
//
// apply() puts the stored settings into effect (the window calls it once at start, so
// they hold whichever scene the game opens in); the setters store a new value and apply
// it at once. Main thread only.
#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

namespace PlayerPreferences {

/// Volumes in percent (0..100) and the full-screen flag as stored.
int32_t soundVolume(engine::Engine& e);
int32_t musicVolume(engine::Engine& e);
bool fullscreen(engine::Engine& e);

void apply(engine::Engine& e);
void setSoundVolume(engine::Engine& e, int32_t percent);
void setMusicVolume(engine::Engine& e, int32_t percent);
void setFullscreen(engine::Engine& e, bool on);
/// Stores a full-screen switch the window made by itself (F11) without switching again.
void noteFullscreen(engine::Engine& e, bool on);

}  // namespace PlayerPreferences

}  // namespace game
