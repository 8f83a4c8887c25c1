/*
 * Playback requests from a component become calls on the engine's AudioSystem, which holds the
 * voices; nothing here remembers what is sounding. Starting a clip goes through subsystem(), while
 * stopping, pausing and the queries use findSubsystem() and fall back to doing nothing, false or 0
 * when it gives null. In the other direction, the AudioSystem calls mix() for a voice to get
 * volume and pan from the fields as they stand at that moment.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(AudioSource, t) {
    t.field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .validate([](AudioSource& s) -> std::string {
            // Each range is tested as "not inside", so a NaN, which fails every comparison, is
            // refused too.
            if (!(s.volume >= 0 && s.volume <= 1)) return "volume: must be 0 to 1";
            if (!(s.pitch > 0 && s.pitch <= 3)) return "pitch: must be above 0 and at most 3";
            if (!(s.spatialBlend >= 0 && s.spatialBlend <= 1)) return "spatialBlend: must be 0 to 1";
            if (!(s.minDistance >= 0)) return "minDistance: must not be negative";
            if (!(s.maxDistance > s.minDistance)) return "maxDistance: must be beyond minDistance";
            return "";
        });
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    gameObject().engine().subsystem<AudioSystem>().start(*this, *clip, 1, false);
}

void AudioSource::Stop() {
    if (auto* a = gameObject().engine().findSubsystem<AudioSystem>()) a->stop(*this);
}

void AudioSource::Pause() {
    if (auto* a = gameObject().engine().findSubsystem<AudioSystem>()) a->pause(*this, true);
}

void AudioSource::UnPause() {
    if (auto* a = gameObject().engine().findSubsystem<AudioSystem>()) a->pause(*this, false);
}

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    gameObject().engine().subsystem<AudioSystem>().start(*this, *c, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    auto* a = gameObject().engine().findSubsystem<AudioSystem>();
    return a && a->isPlaying(*this);
}

float AudioSource::time() const {
    auto* a = gameObject().engine().findSubsystem<AudioSystem>();
    return a ? a->mainTime(*this) : 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// The voices hold a plain pointer to this source, so they must end before it goes away.
void AudioSource::OnDisable() { Stop(); }

float AudioSource::rolloff(AudioRolloffMode mode, float minD, float maxD, float d) {
    if (d <= minD) return 1;
    if (mode == AudioRolloffMode::Linear) {
        // The second test keeps the division below from a zero or negative span. With distances 1
        // to 5, d = 2 gives 1 - 1/4 = 0.75.
        if (d >= maxD || maxD <= minD) return 0;
        return 1 - (d - minD) / (maxD - minD);
    }
    // With distances 1 to 500, d = 4 gives 0.25 and anything past 500 stays at 0.002. A
    // minDistance of 0 is silent everywhere but at the listener itself.
    return minD <= 0 ? 0 : minD / std::min(d, maxD);
}

void AudioSource::mix(float& volumeOut, float& panOut) const {
    float v = mute ? 0 : volume;
    panOut = 0;
    const AudioListener* l = nullptr;
    if (auto* a = gameObject().engine().findSubsystem<AudioSystem>()) l = a->listener();
    if (l && spatialBlend > 0) {
        Vec3 toSource = transform().position() - l->transform().position();
        float d = glm::length(toSource);
        float fade = rolloff(rolloffMode, minDistance, maxDistance, d);
        // Only the blended share fades: spatialBlend 0.5 with a fade of 0.2 gives 0.5 + 0.1 = 0.6
        // of the volume.
        v *= 1 - spatialBlend + spatialBlend * fade;
        // The sine of the angle off the listener's facing plane: 1 is fully right, -1 fully left.
        // At almost no distance there is no direction to divide out, so the pan stays centred.
        if (d > 1e-5f) panOut = spatialBlend * glm::dot(toSource / d, l->transform().right());
    }
    volumeOut = std::clamp(v, 0.0f, 1.0f);
}

float AudioSource::audibleVolume() const {
    float v, pan;
    mix(v, pan);
    return v;
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClip* c, Vec3 position, float volume, float spatialBlend,
                                          float pitch) {
    if (!c) return nullptr;
    Engine& e = Engine::current();
    GameObject* g = e.createObject("One shot audio");
    g->transform().setPosition(position);
    auto* s = g->addComponent<AudioSource>();
    s->clip = AssetRef<AudioClip>(c);
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    s->spatialBlend = std::clamp(spatialBlend, 0.0f, 1.0f);
    // At a pitch of 0 or below the position would not move forward, so the voice would not run out
    // and the object would stay.
    s->pitch = pitch > 0 ? pitch : 1;
    s->Play();
    // The voice from Play() keeps the object alive; if Play() started nothing, the next
    // lateFrame() destroys it.
    e.subsystem<AudioSystem>().destroyWhenSilent(*s);
    return s;
}

}  // namespace engine
