/*
 * Keeps the listener registered with the AudioSystem while it is enabled; disabling does nothing
 * if no such system is found.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"

namespace engine {

GHOSTLINE_REFLECT(AudioListener, t) {}

void AudioListener::OnEnable() { gameObject().engine().subsystem<AudioSystem>().addListener(*this); }
void AudioListener::OnDisable() {
    if (auto* a = gameObject().engine().findSubsystem<AudioSystem>()) a->removeListener(*this);
}

}  // namespace engine
