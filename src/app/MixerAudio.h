#pragma once
// Sound output through SDL2_mixer: each engine voice plays its clip (WAV, decoded once
// and kept) on a mixer channel with the voice's volume and stereo pan, looping when the
// voice loops. Pitch is not applied (SDL_mixer has no resampling per channel). When
// there is no audio device the game runs silent: open() fails with one line and the
// engine keeps its headless time line.
//
// The device can open later than the engine starts its voices (the window opens it after
// its first frame, to show that frame sooner): after hold(), voices that start wait, and
// open() plays those still going.
#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace app {

struct MixerLibrary;

class MixerAudio final : public engine::AudioBackend {
public:
    using Reporter = std::function<void(const std::string&)>;

    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    /// Until open() or close(): voices that start wait for the device (their later
    /// changes, pauses and ends included).
    void hold();
    /// Opens the audio device (44.1 kHz stereo) and plays the voices that wait; false with
    /// `error` when there is none (the waiting voices are dropped).
    bool open(std::string& error);
    void close();
    bool isOpen() const { return open_; }
    void setReporter(Reporter r) { report_ = std::move(r); }

    void voiceStarted(const engine::VoiceInfo& v) override;
    void voiceEnded(const engine::VoiceInfo& v, engine::VoiceEnd why) override;
    void voicePaused(const engine::VoiceInfo& v, bool paused) override;
    void voiceChanged(const engine::VoiceInfo& v) override;

    /// Voices sounding on a mixer channel now (tests).
    int playingChannels() const;
    /// The mixer channel of a voice, -1 when it has none.
    int channelOf(uint32_t voice) const;
    /// Voices waiting for the device (tests).
    size_t waitingVoices() const { return waiting_.size(); }

private:
    Mix_Chunk* chunk(const engine::AudioClip* clip);
    void apply(int channel, const engine::VoiceInfo& v);
    void play(const engine::VoiceInfo& v);
    struct Waiting {
        engine::VoiceInfo info;  ///< `source` and `mixerGroup` cleared: valid during calls only
        bool paused = false;
    };
    Waiting* waiting(uint32_t voice);

    const MixerLibrary* mix_ = nullptr;  ///< set while open
    bool holding_ = false;
    std::vector<Waiting> waiting_;
    bool open_ = false;
    bool ownsAudio_ = false;
    std::vector<uint32_t> channelVoice_;  ///< voice id per channel (0: free)
    std::unordered_map<const engine::AudioClip*, Mix_Chunk*> chunks_;
    Reporter report_;
};

}  // namespace app
