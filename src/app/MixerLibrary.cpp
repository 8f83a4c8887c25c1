#include "app/MixerLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace app {

namespace {

#if !defined(__EMSCRIPTEN__)
/// The library's own major version name: what its development package links to.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool find(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) missing += std::string(missing.empty() ? "" : ", ") + name;
    return out != nullptr;
}
#endif

struct Loaded {
    MixerLibrary mix;
    std::string error;  ///< empty when loaded
};

Loaded load() {
    Loaded l;
    MixerLibrary& m = l.mix;
#if defined(__EMSCRIPTEN__)
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV_RW = &Mix_LoadWAV_RW;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannelTimed = &Mix_PlayChannelTimed;
    m.HaltChannel = &Mix_HaltChannel;
    m.Volume = &Mix_Volume;
    m.SetPanning = &Mix_SetPanning;
    m.Playing = &Mix_Playing;
    m.Pause = &Mix_Pause;
    m.Resume = &Mix_Resume;
    m.Paused = &Mix_Paused;
#else
    // Lazy binding: of the library's own imports only those it calls get resolved.
    void* library = dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot load ") + kLibrary + (why ? std::string(" (") + why + ")" : std::string());
        return l;
    }
    std::string missing;
    find(library, "Mix_OpenAudio", m.OpenAudio, missing);
    find(library, "Mix_CloseAudio", m.CloseAudio, missing);
    find(library, "Mix_AllocateChannels", m.AllocateChannels, missing);
    find(library, "Mix_LoadWAV_RW", m.LoadWAV_RW, missing);
    find(library, "Mix_FreeChunk", m.FreeChunk, missing);
    find(library, "Mix_PlayChannelTimed", m.PlayChannelTimed, missing);
    find(library, "Mix_HaltChannel", m.HaltChannel, missing);
    find(library, "Mix_Volume", m.Volume, missing);
    find(library, "Mix_SetPanning", m.SetPanning, missing);
    find(library, "Mix_Playing", m.Playing, missing);
    find(library, "Mix_Pause", m.Pause, missing);
    find(library, "Mix_Resume", m.Resume, missing);
    find(library, "Mix_Paused", m.Paused, missing);
    if (!missing.empty()) {
        // An older or broken library: nothing of it is used.
        l.error = std::string(kLibrary) + " lacks " + missing;
        l.mix = MixerLibrary{};
    }
#endif
    return l;
}

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
    static const Loaded loaded = load();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.mix;
}

}  // namespace app
