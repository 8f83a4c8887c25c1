#include "app/MixerAudio.h"

#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kChannels = 32;
}

MixerAudio::~MixerAudio() { close(); }

bool MixerAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + "): running silent";
        return false;
    }
    ownsAudio_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + "): running silent";
        // The subsystem stays up until the mixer goes (close()): quitting it joins SDL's
        // device-watch thread, which sleeps in 100 ms steps, and on a machine without
        // sound that wait would fall between the window opening and the first frame.
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    open_ = true;
    return true;
}

void MixerAudio::close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        chunks_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
}

Mix_Chunk* MixerAudio::chunk(const engine::AudioClip* clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = clip->path().empty() ? nullptr : Mix_LoadWAV(clip->path().c_str());
    if (!c && report_)
        report_("audio: cannot play " + clip->name() + " (" + (clip->path().empty() ? "no file" : Mix_GetError()) + ")");
    chunks_.emplace(clip, c);  // a broken clip is reported once and stays silent
    return c;
}

void MixerAudio::apply(int channel, const engine::VoiceInfo& v) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Constant-sum panning: the centre plays both sides at full level.
    const float pan = std::clamp(v.pan, -1.0f, 1.0f);
    const int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1 - pan)));
    const int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1 + pan)));
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void MixerAudio::voiceStarted(const engine::VoiceInfo& v) {
    if (!open_ || !v.clip) return;
    Mix_Chunk* c = chunk(v.clip);
    if (!c) return;
    // A channel whose sound ran out is free even if its voice's end is still to come.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[static_cast<size_t>(ch)] && !Mix_Playing(ch)) channelVoice_[static_cast<size_t>(ch)] = 0;
    int ch = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
    channelVoice_[static_cast<size_t>(ch)] = v.voice;
    apply(ch, v);
}

int MixerAudio::channelOf(uint32_t voice) const {
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

void MixerAudio::voiceEnded(const engine::VoiceInfo& v, engine::VoiceEnd) {
    const int ch = channelOf(v.voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void MixerAudio::voicePaused(const engine::VoiceInfo& v, bool paused) {
    const int ch = channelOf(v.voice);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void MixerAudio::voiceChanged(const engine::VoiceInfo& v) {
    const int ch = channelOf(v.voice);
    if (ch >= 0) apply(ch, v);
}

int MixerAudio::playingChannels() const {
    int n = 0;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        n += channelVoice_[ch] != 0 && Mix_Playing(static_cast<int>(ch)) && !Mix_Paused(static_cast<int>(ch));
    return n;
}

}  // namespace app
