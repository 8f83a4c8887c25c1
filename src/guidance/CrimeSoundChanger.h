#pragma once
// CrimeSoundChanger: a trigger volume that, the first time a collider tagged "Player"
// enters it, switches the gameplay music to the crime track and starts it. It then
// switches its own box volume off, so leaving and coming back does not restart the
// track. Other tags are ignored.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace game {

class CrimeSoundChanger : public engine::Component {
    GHOSTLINE_COMPONENT(CrimeSoundChanger, engine::Component)
public:
    engine::Ref<engine::AudioSource> gamePlay_AudioSource;  ///< the gameplay music
    engine::AssetRef<engine::AudioClip> crimeThief_AudioClip;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
