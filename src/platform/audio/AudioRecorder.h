#pragma once
// AudioRecorder: the headless ear. Every start, end, pause and resume of a voice is kept
// with the clip's name, the source object's path and the time, so tests and scenario
// scripts ("expect played CLIP") can ask what was heard. Every start also writes
// "sound: <clip>" to the debug log (what `--log` prints). Always attached to the
// AudioSystem; the window build may switch recording off (setRecording).
#include "platform/audio/AudioBackend.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class AudioEventKind : uint8_t { Play, PlayOneShot, Stop, Finish, Pause, UnPause };

struct AudioEvent {
    AudioEventKind kind;
    std::string clip;     ///< the clip's asset name
    std::string source;   ///< hierarchy path of the source's object
    uint32_t voice = 0;
    uint64_t frame = 0;
    double time = 0;          ///< scaled game time
    double unscaledTime = 0;  ///< real time
    float volume = 1;         ///< effective volume at that moment
    bool loop = false;
};

class AudioRecorder final : public AudioBackend {
public:
    explicit AudioRecorder(Engine& e) : engine_(e) {}

    const std::vector<AudioEvent>& events() const { return events_; }
    /// Some Play or PlayOneShot of a clip of that name so far.
    bool wasPlayed(std::string_view clip) const { return playCount(clip) > 0; }
    size_t playCount(std::string_view clip) const;
    /// Events of one kind for a clip.
    size_t count(AudioEventKind kind, std::string_view clip) const;
    void clear() { events_.clear(); }
    void setRecording(bool on) { recording_ = on; }

    void voiceStarted(const VoiceInfo& v) override;
    void voiceEnded(const VoiceInfo& v, VoiceEnd why) override;
    void voicePaused(const VoiceInfo& v, bool paused) override;

private:
    void record(AudioEventKind kind, const VoiceInfo& v);
    Engine& engine_;
    bool recording_ = true;
    std::vector<AudioEvent> events_;
};

const char* audioEventKindName(AudioEventKind k);

}  // namespace engine
