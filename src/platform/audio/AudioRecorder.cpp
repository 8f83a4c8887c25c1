/*
 * Turns the voice callbacks of the audio system into a list of events that can be counted by kind
 * and clip name. Each callback picks the event kind and passes it to record, which stamps it with
 * the engine's frame and times.
 */
#include "platform/audio/AudioRecorder.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace engine {

// Counts looped and single plays as well as one-shots; the clip name has to match exactly.
size_t AudioRecorder::playCount(std::string_view clip) const {
    return count(AudioEventKind::Play, clip) + count(AudioEventKind::PlayOneShot, clip);
}

size_t AudioRecorder::count(AudioEventKind kind, std::string_view clip) const {
    size_t n = 0;
    for (const AudioEvent& e : events_) n += e.kind == kind && e.clip == clip;
    return n;
}

void AudioRecorder::voiceStarted(const VoiceInfo& v) {
    // The log line below does not depend on the recording switch, which only record looks at.
    record(v.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play, v);
    // One line a sound in the debug log, so `--log` shows what the player heard and when.
    if (v.clip) engine_.log().write("sound: " + v.clip->name(), engine_.time().frameCount, engine_.time().time);
}
void AudioRecorder::voiceEnded(const VoiceInfo& v, VoiceEnd why) {
    record(why == VoiceEnd::Finished ? AudioEventKind::Finish : AudioEventKind::Stop, v);
}
void AudioRecorder::voicePaused(const VoiceInfo& v, bool paused) {
    record(paused ? AudioEventKind::Pause : AudioEventKind::UnPause, v);
}

void AudioRecorder::record(AudioEventKind kind, const VoiceInfo& v) {
    if (!recording_) return;
    const TimeState& t = engine_.time();
    // Stores the clip name and object path as text, because the source pointer is valid during the
    // call only. A missing clip or source leaves an empty string.
    AudioEvent e{kind, v.clip ? v.clip->name() : std::string(), v.source ? v.source->gameObject().path() : std::string()};
    e.voice = v.voice;
    e.frame = t.frameCount;
    e.time = t.time;
    e.unscaledTime = t.unscaledTime;
    e.volume = v.volume;
    e.loop = v.loop;
    events_.push_back(std::move(e));
}

const char* audioEventKindName(AudioEventKind k) {
    switch (k) {
        case AudioEventKind::Play: return "play";
        case AudioEventKind::PlayOneShot: return "one-shot";
        case AudioEventKind::Stop: return "stop";
        case AudioEventKind::Finish: return "finish";
        case AudioEventKind::Pause: return "pause";
        case AudioEventKind::UnPause: return "unpause";
    }
    return "?";
}

}  // namespace engine
