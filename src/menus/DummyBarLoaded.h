#pragma once
// DummyBarLoaded: the keep-alive marker. On creation it keeps its object (moved to the
// top of the hierarchy if it is a child) across scene loads, so whatever that object
// carries (the pause notice, for one) lives for the rest of the run. Place it in a scene
// that loads once (the splash): every load of its scene adds another kept copy.
#include "platform/scene/Component.h"

namespace game {

class DummyBarLoaded : public engine::Component {
    GHOSTLINE_COMPONENT(DummyBarLoaded, engine::Component)
public:
    void Awake() override;
};

}  // namespace game
