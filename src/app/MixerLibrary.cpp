#include "app/MixerLibrary.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace app {

namespace {

// Every function of MixerLibrary, by the name after its "Mix_" prefix.
#define GHOSTLINE_MIXER_FUNCTIONS(F)                                                                       \
    F(OpenAudio) F(CloseAudio) F(AllocateChannels) F(LoadWAV_RW) F(FreeChunk) F(PlayChannelTimed)        \
    F(HaltChannel) F(Volume) F(SetPanning) F(Playing) F(Pause) F(Resume) F(Paused)

#if !defined(__EMSCRIPTEN__)
/// The library's own major version name: what its development package links to.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <typename F>
void findMixerFunction(void* library, const char* name, F& out, std::string& missing) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) missing += std::string(missing.empty() ? "" : ", ") + name;
}
#endif

struct LoadedMixer {
    MixerLibrary mix;
    std::string error;  ///< empty when loaded
};

LoadedMixer loadMixer() {
    LoadedMixer l;
    MixerLibrary& m = l.mix;
#if defined(__EMSCRIPTEN__)
#define GHOSTLINE_MIXER_TAKE(name) m.name = &Mix_##name;
    GHOSTLINE_MIXER_FUNCTIONS(GHOSTLINE_MIXER_TAKE)
#undef GHOSTLINE_MIXER_TAKE
#else
    // Lazy binding: of the library's own imports only those it calls get resolved.
    void* library = dlopen(kMixerLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot load ") + kMixerLibrary + (why ? std::string(" (") + why + ")" : std::string());
        return l;
    }
    std::string missing;
#define GHOSTLINE_MIXER_FIND(name) findMixerFunction(library, "Mix_" #name, m.name, missing);
    GHOSTLINE_MIXER_FUNCTIONS(GHOSTLINE_MIXER_FIND)
#undef GHOSTLINE_MIXER_FIND
    if (!missing.empty()) {
        // An older or broken library: with the error set, get() hands out none of it.
        l.error = std::string(kMixerLibrary) + " lacks " + missing;
    }
#endif
    return l;
}

#undef GHOSTLINE_MIXER_FUNCTIONS

}  // namespace

const MixerLibrary* MixerLibrary::get(std::string& error) {
    static const LoadedMixer loaded = loadMixer();
    if (!loaded.error.empty()) {
        error = loaded.error;
        return nullptr;
    }
    return &loaded.mix;
}

}  // namespace app
