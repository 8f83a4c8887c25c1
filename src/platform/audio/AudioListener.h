#pragma once
// AudioListener: the ears, normally on the active camera. Positional sources are heard
// relative to the most recently enabled listener; with none, every source plays as if
// it were not positional.
#include "platform/scene/Component.h"

namespace engine {

class AudioListener final : public Component {
    GHOSTLINE_COMPONENT(AudioListener, Component)
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
