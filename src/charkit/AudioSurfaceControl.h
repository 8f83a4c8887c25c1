#pragma once
// AudioSurfaceControl: on a step's temporary sound object; plays the clip once and
// destroys its object when the clip has finished.
#include "platform/scene/Component.h"

#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioSurfaceControl final : public engine::Component {
    GHOSTLINE_COMPONENT(AudioSurfaceControl, engine::Component)
public:
    bool isWorking = false;

    /// The audio source on this object (looked up on first use and kept).
    engine::AudioSource* source();
    void PlayOneShot(const engine::AudioClip* clip);
    /// Routes the audio source to a mixer group (the property outputAudioMixerGroup).
    void setOutputAudioMixerGroup(const std::string& group);

    void Update() override;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
