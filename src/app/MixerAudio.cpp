/*
 * Carries the engine's voice callbacks over to SDL2_mixer channels through the function table that
 * MixerLibrary::get() returns. A voice reported while hold() is in force is parked in waiting_,
 * and open() replays the parked ones; otherwise play() starts it at once, or ignores it when no
 * device is open. The other callbacks look in waiting_ first and then search channelVoice_ for the
 * voice's channel, and do nothing when neither has it. mix_ is set only while open_ is true, so
 * code that uses it must first know that the device is open or that channelVoice_ is not empty.
 */
#include "app/MixerAudio.h"

#include "app/MixerLibrary.h"
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr int kChannels = 32;
}

MixerAudio::~MixerAudio() { close(); }

void MixerAudio::hold() {
    if (!open_) holding_ = true;
}

// The result points into waiting_, so it holds only until the next push_back or erase there.
MixerAudio::Waiting* MixerAudio::waiting(uint32_t voice) {
    for (Waiting& w : waiting_)
        if (w.info.voice == voice) return &w;
    return nullptr;
}

bool MixerAudio::open(std::string& error) {
    if (open_) return true;
    holding_ = false;
    // Taking the queue out before anything can fail means that each failing return below drops the
    // waiting voices, and that replayed voices are not found in waiting_ again.
    std::vector<Waiting> queued;
    queued.swap(waiting_);
    std::string missing;
    const MixerLibrary* mix = MixerLibrary::get(missing);
    if (!mix) {
        error = "no sound library (" + missing + "): running silent";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + "): running silent";
        return false;
    }
    ownsAudio_ = true;
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + "): running silent";
        // The subsystem stays up until the mixer goes (close()): quitting it joins SDL's
        // device-watch thread, which sleeps in 100 ms steps, and on a machine without
        // sound that wait would fall between the window opening and the first frame.
        return false;
    }
    mix_ = mix;
    mix_->AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    // Must be set before the loop, because play() returns at once while it is false.
    open_ = true;
    for (const Waiting& w : queued) {
        play(w.info);
        const int ch = channelOf(w.info.voice);
        // A voice that got no channel (clip not loadable, or all channels busy) gives -1 here and
        // is skipped. Pausing comes after play() because only then is there a channel to pause.
        if (w.paused && ch >= 0) mix_->Pause(ch);
    }
    return true;
}

void MixerAudio::close() {
    holding_ = false;
    waiting_.clear();
    if (open_) {
        // The channels stop before their chunks are freed, since a playing channel still reads its
        // chunk.
        mix_->HaltChannel(-1);
        for (auto& [clip, c] : chunks_)
            if (c) mix_->FreeChunk(c);
        chunks_.clear();
        mix_->CloseAudio();
        open_ = false;
        mix_ = nullptr;
        channelVoice_.clear();  // voices that end after this have no channel to halt
    }
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
}

// Each clip is loaded once and kept by its address until close(). Failures are stored too, as
// null, so the file is not tried again.
Mix_Chunk* MixerAudio::chunk(const engine::AudioClip* clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = clip->path().empty() ? nullptr : mix_->LoadWAV_RW(SDL_RWFromFile(clip->path().c_str(), "rb"), 1);
    if (!c && report_)
        report_("audio: cannot play " + clip->name() + " (" + (clip->path().empty() ? "no file" : SDL_GetError()) + ")");
    chunks_.emplace(clip, c);  // a broken clip is reported once and stays silent
    return c;
}

void MixerAudio::apply(int channel, const engine::VoiceInfo& v) {
    mix_->Volume(channel, static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Constant-sum panning: the centre plays both sides at full level.
    const float pan = std::clamp(v.pan, -1.0f, 1.0f);
    // With pan 0.5, left is 255 * 0.5, rounded to 128, and right is capped at 255; with pan -1,
    // left is 255 and right 0.
    const int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1 - pan)));
    const int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1 + pan)));
    mix_->SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

void MixerAudio::voiceStarted(const engine::VoiceInfo& v) {
    if (holding_ && v.clip) {
        Waiting w{v, false};
        w.info.source = nullptr;
        w.info.mixerGroup = nullptr;
        waiting_.push_back(w);
        return;
    }
    play(v);
}

void MixerAudio::play(const engine::VoiceInfo& v) {
    if (!open_ || !v.clip) return;
    Mix_Chunk* c = chunk(v.clip);
    if (!c) return;
    // A channel whose sound ran out is free even if its voice's end is still to come.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelVoice_[static_cast<size_t>(ch)] && !mix_->Playing(ch)) channelVoice_[static_cast<size_t>(ch)] = 0;
    // Channel -1 asks for the first free channel, a loop count of -1 repeats without end while 0
    // plays once, and the last -1 sets no time limit.
    int ch = mix_->PlayChannelTimed(-1, c, v.loop ? -1 : 0, -1);
    if (ch < 0 || ch >= kChannels) return;  // every channel busy: this sound is dropped
    channelVoice_[static_cast<size_t>(ch)] = v.voice;
    apply(ch, v);
}

// Since 0 marks a free channel, a voice id must not be 0: looking for 0 would find a free channel
// instead.
int MixerAudio::channelOf(uint32_t voice) const {
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

void MixerAudio::voiceEnded(const engine::VoiceInfo& v, engine::VoiceEnd) {
    if (Waiting* w = waiting(v.voice)) {
        // The pointer difference is the element's index. A voice that ends while it waits is never
        // played.
        waiting_.erase(waiting_.begin() + (w - waiting_.data()));
        return;
    }
    const int ch = channelOf(v.voice);
    if (ch < 0) return;
    mix_->HaltChannel(ch);
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

void MixerAudio::voicePaused(const engine::VoiceInfo& v, bool paused) {
    if (Waiting* w = waiting(v.voice)) {
        w->paused = paused;
        return;
    }
    const int ch = channelOf(v.voice);
    if (ch < 0) return;
    if (paused) {
        mix_->Pause(ch);
    } else {
        mix_->Resume(ch);
    }
}

void MixerAudio::voiceChanged(const engine::VoiceInfo& v) {
    if (Waiting* w = waiting(v.voice)) {
        w->info.volume = v.volume;
        w->info.pan = v.pan;
        w->info.pitch = v.pitch;
        return;
    }
    const int ch = channelOf(v.voice);
    if (ch >= 0) apply(ch, v);
}

int MixerAudio::playingChannels() const {
    int n = 0;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        n += channelVoice_[ch] != 0 && mix_->Playing(static_cast<int>(ch)) && !mix_->Paused(static_cast<int>(ch));
    return n;
}

}  // namespace app
