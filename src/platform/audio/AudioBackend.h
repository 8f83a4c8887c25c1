#pragma once
// AudioBackend: where the engine's voices go. The AudioSystem keeps the time line (which
// voice plays, where it is, when it ends) the same for every backend; a backend only
// makes sound (the window build's SDL_mixer backend) or records (AudioRecorder).
// Called on the main thread, during the frame (starts, stops) and in the late step
// (ends, volume changes).
#include <cstdint>
#include <string>

namespace engine {

class AudioClip;
class AudioSource;

struct VoiceInfo {
    uint32_t voice = 0;              ///< unique per AudioSystem
    const AudioClip* clip = nullptr;
    const AudioSource* source = nullptr;  ///< valid during the call only
    bool oneShot = false;
    bool loop = false;
    float volume = 1;   ///< effective: source volume x one-shot scale x mute x distance
    float pan = 0;      ///< -1 left .. 1 right
    float pitch = 1;
    const std::string* mixerGroup = nullptr;  ///< "" when none
};

enum class VoiceEnd : uint8_t {
    Stopped,  ///< Stop, a restart, or the source was disabled or destroyed
    Finished, ///< the clip ran out (not looping)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void voiceStarted(const VoiceInfo& v) = 0;
    virtual void voiceEnded(const VoiceInfo& v, VoiceEnd why) = 0;
    virtual void voicePaused(const VoiceInfo& v, bool paused) = 0;
    /// Volume, pan or pitch changed (positional sources move, scripts change fields).
    virtual void voiceChanged(const VoiceInfo&) {}
};

}  // namespace engine
