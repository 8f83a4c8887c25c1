/*
 * Keeps one entry per sounding or paused clip and tells the recorder, then the output if one is
 * set, about each start, end and pause. AudioSource calls start, stop and pause during the frame;
 * lateFrame then advances positions, ends or wraps clips and sends mix changes to the output only.
 * Each voice remembers the mix last sent, so an unchanged voice causes no traffic. Entries point
 * at their source and clip without owning them, so a source has to stop its voices before it is
 * freed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSystem::~AudioSystem() = default;

VoiceInfo AudioSystem::info(const Voice& v) const {
    VoiceInfo i;
    i.voice = v.id;
    i.clip = v.clip;
    i.source = v.source;
    i.oneShot = v.oneShot;
    // A one-shot plays through once even when its source is set to loop.
    i.loop = !v.oneShot && v.source->loop;
    computeMix(v, i.volume, i.pan);
    i.pitch = v.source->pitch;
    // Points into the source itself, so it is good only while the source lives.
    i.mixerGroup = &v.source->outputAudioMixerGroup;
    return i;
}

void AudioSystem::computeMix(const Voice& v, float& volume, float& pan) const {
    v.source->mix(volume, pan);
    // volumeScale has no upper limit of its own, so the product is clamped: 0.8 x 2 x 1 = 1.6
    // becomes 1.
    volume = std::clamp(volume * v.volumeScale * (v.music ? musicVolume_ : soundVolume_), 0.0f, 1.0f);
}

void AudioSystem::setVolumes(float sound, float music) {
    // The next lateFrame sends the changed mix of every voice on to the output.
    soundVolume_ = std::clamp(sound, 0.0f, 1.0f);
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
}

void AudioSystem::notifyStart(const VoiceInfo& i) {
    recorder_.voiceStarted(i);
    if (output_) output_->voiceStarted(i);
}
void AudioSystem::notifyEnd(const VoiceInfo& i, VoiceEnd why) {
    recorder_.voiceEnded(i, why);
    if (output_) output_->voiceEnded(i, why);
}
void AudioSystem::notifyPause(const VoiceInfo& i, bool paused) {
    recorder_.voicePaused(i, paused);
    if (output_) output_->voicePaused(i, paused);
}

void AudioSystem::start(AudioSource& s, const AudioClip& clip, float volumeScale, bool oneShot) {
    if (!oneShot) {
        // A new Play replaces the main clip (it restarts from the beginning).
        for (size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].source == &s && !voices_[i].oneShot) {
                end(i, VoiceEnd::Stopped);
                break;
            }
    }
    // The music flag is fixed here: a later change of the source's group does not move this voice
    // to the other volume setting.
    Voice v{nextVoice_++, &s, &clip, 0, volumeScale < 0 ? 0 : volumeScale, oneShot, false,
            s.outputAudioMixerGroup == kMusicGroup, engine_.time().frameCount, 0, 0, 0};
    VoiceInfo i = info(v);
    // The start notice already carries this mix, so lateFrame() reports only what differs from it.
    v.sentVolume = i.volume;
    v.sentPan = i.pan;
    v.sentPitch = i.pitch;
    voices_.push_back(v);
    notifyStart(i);
}

void AudioSystem::end(size_t index, VoiceEnd why) {
    // The description reads the voice, so it is taken before the erase. Later voices move down one
    // index, which callers that loop must allow for.
    VoiceInfo i = info(voices_[index]);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
    notifyEnd(i, why);
}

void AudioSystem::stop(AudioSource& s) {
    // Runs from the back, so an erase only shifts voices already looked at.
    for (size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source == &s) end(i, VoiceEnd::Stopped);
}

void AudioSystem::pause(AudioSource& s, bool paused) {
    // Voices already in the wanted state are skipped, so a repeated Pause sends no second notice.
    for (Voice& v : voices_)
        if (v.source == &s && v.paused != paused) {
            v.paused = paused;
            notifyPause(info(v), paused);
        }
}

bool AudioSystem::isPlaying(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source == &s && !v.paused) return true;
    return false;
}

float AudioSystem::mainTime(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source == &s && !v.oneShot) return v.position;
    return 0;
}

bool AudioSystem::isClipPlaying(std::string_view clip) const {
    for (const Voice& v : voices_)
        if (!v.paused && v.clip->name() == clip) return true;
    return false;
}

void AudioSystem::destroyWhenSilent(AudioSource& s) { silentDestroy_.emplace_back(&s); }

void AudioSystem::addListener(AudioListener& l) {
    // Adding a listener again moves it to the back, the one listener() returns; removing it hands
    // over to the one added before.
    removeListener(l);
    listeners_.push_back(&l);
}

void AudioSystem::removeListener(AudioListener& l) { std::erase(listeners_, &l); }

void AudioSystem::lateFrame() {
    // Audio runs on real time: the time scale does not slow or stop it.
    float dt = engine_.time().unscaledDeltaTime;
    uint64_t frame = engine_.time().frameCount;
    for (size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        // A voice started during this frame has not sounded for a whole frame yet.
        if (!v.paused && v.startFrame != frame) v.position += dt * v.source->pitch;
        float length = v.clip->length();
        // A clip of zero length cannot loop, as fmod by 0 gives NaN; it ends at the first late
        // step instead.
        bool loops = !v.oneShot && v.source->loop && length > 0;
        if (v.position >= length) {
            if (!loops) {
                // The erase puts the next voice at index i, so i stays and v must not be used
                // again.
                end(i, VoiceEnd::Finished);
                continue;
            }
            // Keeps the overshoot so that loops hold their timing: position 2.1 in a 2 second clip
            // becomes 0.1.
            v.position = std::fmod(v.position, length);
        }
        float volume, pan;
        computeMix(v, volume, pan);
        float pitch = v.source->pitch;
        // Compared with the last values sent, not with the last frame's, so a slow fade still gets
        // through once its small steps add up.
        if (std::fabs(volume - v.sentVolume) > 1e-4f || std::fabs(pan - v.sentPan) > 1e-4f || pitch != v.sentPitch) {
            v.sentVolume = volume;
            v.sentPan = pan;
            v.sentPitch = pitch;
            if (output_) output_->voiceChanged(info(v));
        }
        ++i;
    }
    // Sources made for a single positional sound go once they fall silent.
    for (size_t i = 0; i < silentDestroy_.size();) {
        AudioSource* s = silentDestroy_[i].get();
        bool sounding = false;
        // Paused voices count as well, so pausing such a source does not destroy its object.
        for (const Voice& v : voices_) sounding = sounding || v.source == s;
        if (s && !s->destroyRequested() && sounding) {
            ++i;
            continue;
        }
        // The reference is null when the source has already gone; then only the entry is dropped.
        if (s) engine_.Destroy(&s->gameObject());
        silentDestroy_.erase(silentDestroy_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace engine
