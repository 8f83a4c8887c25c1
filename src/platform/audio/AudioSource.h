#pragma once
// AudioSource: plays clips from its object. One main clip (Play / Stop / Pause / UnPause,
// `loop`) and any number of overlapping one-shots (PlayOneShot). Playback runs in real
// time: a paused game (time scale 0) does not pause sounds; scripts pause them.
//
// Field changes (volume, mute, loop, pitch, distances) apply to what is playing from the
// next late step; a new `clip` applies at the next Play. A disabled source, or one on an
// inactive object, plays nothing, and disabling or destroying a source stops it.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

/// How a positional source fades with distance from the listener.
enum class AudioRolloffMode : uint8_t {
    Logarithmic,  ///< full within minDistance, then minDistance / distance (held beyond maxDistance)
    Linear,       ///< full within minDistance, falling in a straight line to silence at maxDistance
};
GHOSTLINE_ENUM(AudioRolloffMode, {"logarithmic", 0}, {"linear", 1})

class AudioSource final : public Component {
    GHOSTLINE_COMPONENT(AudioSource, Component)
public:
    AssetRef<AudioClip> clip;
    /// Plays `clip` each time the source becomes enabled and active.
    bool playOnAwake = false;
    bool loop = false;
    /// Silent but still playing (isPlaying stays true).
    bool mute = false;
    float volume = 1;        ///< 0..1
    float pitch = 1;         ///< playback rate, above 0 and at most 3; also shortens the clip
    float spatialBlend = 0;  ///< 0: not positional (2D) .. 1: fully positional (3D)
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;   ///< world units
    float maxDistance = 500; ///< world units, beyond minDistance
    /// Mixer group the output goes to ("" for the master output).
    std::string outputAudioMixerGroup;

    /// (Re)starts `clip` from its beginning; nothing without a clip.
    void Play();
    /// Stops the main clip and every one-shot of this source.
    void Stop();
    /// Holds the main clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();
    /// Plays `c` once over whatever else plays, at `volumeScale` x volume.
    void PlayOneShot(const AudioClip* c, float volumeScale = 1);
    /// The main clip or a one-shot is playing (and not paused).
    bool isPlaying() const;
    /// Seconds into the main clip (0 when it is not playing).
    float time() const;

    /// The volume heard now: volume x mute x distance fade (by spatialBlend) from the
    /// current listener.
    float audibleVolume() const;
    /// The distance fade alone, 0..1.
    static float rolloff(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

    /// Plays `c` once at `position` from a new object "One shot audio" that destroys
    /// itself when the sound ends (the sound outlives whatever asked for it). Returns the
    /// source, or nullptr without a clip.
    static AudioSource* PlayClipAtPoint(const AudioClip* c, Vec3 position, float volume = 1, float spatialBlend = 1,
                                        float pitch = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    /// Volume (before any one-shot scale) and pan heard from the current listener.
    void mix(float& volumeOut, float& panOut) const;
};

}  // namespace engine
