#pragma once
// The SDL2_mixer functions the game's sound uses, found at run time. SDL2_mixer brings
// half of the program's shared libraries with it (its decoders' and sound servers'):
// linked, every one of them is loaded and relocated before main() starts; looked up here,
// they load when the sound starts, after the first frame is on the screen. The browser
// build links the library and takes its functions directly.
#include <SDL_mixer.h>

#include <string>

namespace app {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*SetPanning)(int channel, Uint8 left, Uint8 right) = nullptr;
    int (*Playing)(int channel) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*Paused)(int channel) = nullptr;

    /// The library, loaded on the first call; null with `error` naming what is missing
    /// when it cannot be loaded (every later call says the same).
    static const MixerLibrary* get(std::string& error);
};

}  // namespace app
