#pragma once
// A test component: counts the clicks its button sends, the back key and Space, and shows
// an immediate-mode label every frame.
#include "platform/scene/Component.h"

namespace app::test {

class ClickCounter : public engine::Component {
    GHOSTLINE_COMPONENT(ClickCounter, engine::Component)
public:
    int32_t clicks = 0;
    int32_t backKeys = 0;
    int32_t spaces = 0;
    bool showLabel = true;

    void Count() { ++clicks; }
    void Update() override;
};

}  // namespace app::test
