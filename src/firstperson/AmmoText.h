#pragma once
// AmmoText: the kit's ammunition text. In this game the first-person canvas shows the
// rounds instead, so the text hides itself on its first frame.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace game {

class AmmoText : public engine::Component {
    GHOSTLINE_COMPONENT(AmmoText, engine::Component)
public:
    int32_t ammoGui = 0, ammoGui2 = 0, oldAmmo = -512, oldAmmo2 = -512;
    engine::Color textColor{1, 1, 1, 1};
    float horizontalOffset = 0.95f, verticalOffset = 0.075f, horizontalOffsetAmt = 0.78f, verticalOffsetAmt = 0.1f;
    float fontScale = 0.032f;

    void Start() override;
};

}  // namespace game
