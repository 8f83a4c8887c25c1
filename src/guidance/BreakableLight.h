#pragma once
// BreakableLight: a lamp that can be shot out. DestroyLight (scene data calls it: a
// weapon hit, a scenario) plays the shared break sound, drops the lamp's two visible
// parts (children 0 and 1) 1000 units along their own down axis, out of sight at once,
// switches off the light objects it is given, and removes the lamp 0.5 s later. The
// sound source sits on the object tagged "breaklightsound" elsewhere in the scene, so
// the sound outlives the lamp. A second shot before the lamp is gone plays again and
// drops the parts another 1000 units.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class BreakableLight : public engine::Component {
    GHOSTLINE_COMPONENT(BreakableLight, engine::Component)
public:
    /// World units the parts drop, and seconds until the lamp is removed.
    static constexpr float kDrop = 1000;
    static constexpr float kRemoveSeconds = 0.5f;

    /// Taken on the first frame from the object tagged "breaklightsound".
    engine::Ref<engine::AudioSource> lightBreak_Sound;
    /// The lamp's light sources (objects), switched off when it breaks; optional.
    std::vector<engine::Ref<engine::GameObject>> lampLights;

    void Start() override;
    void DestroyLight();
};

}  // namespace game
