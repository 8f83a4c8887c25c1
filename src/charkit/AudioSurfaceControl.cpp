/*
 * Plays a clip through the audio source on its own object, and destroys that object when the
 * source falls silent. Before PlayOneShot, Update leaves the object alone.
 */
#include "charkit/AudioSurfaceControl.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(AudioSurfaceControl, t) { t.field("isWorking", &AudioSurfaceControl::isWorking); }

engine::AudioSource* AudioSurfaceControl::source() {
    if (!source_) source_ = gameObject().getComponent<engine::AudioSource>();
    return source_.get();
}

void AudioSurfaceControl::PlayOneShot(const engine::AudioClip* clip) {
    if (engine::AudioSource* s = source()) s->PlayOneShot(clip);
    // Set even when there is no source, so that the next Update still removes the object.
    isWorking = true;
}

void AudioSurfaceControl::setOutputAudioMixerGroup(const std::string& group) {
    if (engine::AudioSource* s = source()) s->outputAudioMixerGroup = group;
}

void AudioSurfaceControl::Update() {
    if (!isWorking) return;
    engine::AudioSource* s = source();
    if (!s || !s->isPlaying()) gameObject().engine().Destroy(&gameObject());
}

}  // namespace game
