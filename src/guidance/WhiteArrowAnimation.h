#pragma once
// WhiteArrowAnimation: a running light along five arrow sprites. From the first frame
// each sprite is lit for 0.175 s of scaled time in turn; when sprite 4 goes dark, sprite
// 0 lights in the same frame. Which sprites are lit at the start is scene data (normally
// sprite 0 alone). The component belongs on an object above the sprites: switching a
// sprite off must not stop the light.
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

class WhiteArrowAnimation : public engine::Component {
    GHOSTLINE_COMPONENT(WhiteArrowAnimation, engine::Component)
public:
    static constexpr float kStepSeconds = 0.175f;
    static constexpr int32_t kLastSprite = 4;

    std::vector<engine::Ref<engine::GameObject>> arrowSprite;  ///< five, in running order
    int32_t i = 0;  ///< the lit sprite

    void Start() override;

private:
    engine::Sequence Run();
};

}  // namespace game
