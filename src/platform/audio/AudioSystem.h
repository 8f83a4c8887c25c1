#pragma once
// AudioSystem: the per-engine voice table. AudioSources start and stop voices; after
// LateUpdate the system moves every voice on by the frame's real time (x pitch), ends
// the clips that ran out, updates positional volumes and hands it all to the recorder and
// to the output backend, if there is one.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem final : public Subsystem {
public:
    SubsystemOrder order() const override { return SubsystemOrder::Audio; }
    explicit AudioSystem(Engine& e) : engine_(e), recorder_(e) {}
    ~AudioSystem() override;

    AudioRecorder& recorder() { return recorder_; }
    /// The sound output (not owned; nullptr: none, as headless). Voices already playing
    /// are not handed over.
    void setOutput(AudioBackend* output) { output_ = output; }

    /// The listener positional sources are heard from, or nullptr.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    size_t voiceCount() const { return voices_.size(); }
    /// Some source plays a clip of that name now (main clip or one-shot, not paused).
    bool isClipPlaying(std::string_view clip) const;

    /// Phase 6 bookkeeping (see above).
    void lateFrame() override;

    // ---- called by AudioSource and AudioListener -----------------------------------------
    void start(AudioSource& s, const AudioClip& clip, float volumeScale, bool oneShot);
    void stop(AudioSource& s);
    void pause(AudioSource& s, bool paused);
    bool isPlaying(const AudioSource& s) const;
    float mainTime(const AudioSource& s) const;
    void destroyWhenSilent(AudioSource& s);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);

    /// The mixer group whose sources follow the music volume; every other source follows
    /// the sound volume.
    static constexpr std::string_view kMusicGroup = "Music";
    /// The player's two volume settings, each clamped to 0..1 (both 1 at start). They
    /// scale what plays at once, and what starts later.
    void setVolumes(float sound, float music);
    float soundVolume() const { return soundVolume_; }
    float musicVolume() const { return musicVolume_; }

private:
    struct Voice {
        uint32_t id;
        AudioSource* source;  ///< voices end before their source is disabled or freed
        const AudioClip* clip;
        float position;       ///< seconds into the clip
        float volumeScale;
        bool oneShot;
        bool paused;
        bool music;           ///< the source's group was kMusicGroup when the voice started
        uint64_t startFrame;
        float sentVolume, sentPan, sentPitch;
    };
    VoiceInfo info(const Voice& v) const;
    void computeMix(const Voice& v, float& volume, float& pan) const;
    void end(size_t index, VoiceEnd why);
    void notifyStart(const VoiceInfo& i);
    void notifyEnd(const VoiceInfo& i, VoiceEnd why);
    void notifyPause(const VoiceInfo& i, bool paused);

    Engine& engine_;
    AudioRecorder recorder_;
    float soundVolume_ = 1;
    float musicVolume_ = 1;
    AudioBackend* output_ = nullptr;
    std::vector<Voice> voices_;
    std::vector<AudioListener*> listeners_;
    std::vector<Ref<AudioSource>> silentDestroy_;
    uint32_t nextVoice_ = 1;
};

}  // namespace engine
