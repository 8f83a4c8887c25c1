#pragma once
// The lock's sounds are scene objects carrying an audio source; an empty reference, or an
// object without a source, plays nothing.
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace game {

inline void playSoundOn(const engine::Ref<engine::GameObject>& holder) {
    if (engine::GameObject* g = holder.get())
        if (auto* source = g->getComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game
