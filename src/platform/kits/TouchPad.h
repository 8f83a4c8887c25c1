#pragma once
// TouchPad: an on-screen pedal. While a finger that came down on the element holds it (or
// while `key` is held, for the desktop), its virtual axis reads 1; otherwise 0. Hiding the
// pad releases it.
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class TouchPad final : public Component {
    GHOSTLINE_COMPONENT(TouchPad, Component)
public:
    std::string axisName = "Brake";
    /// The key that holds the pad too ("space", "s", ...; "" none). Checked at load.
    std::string key = "space";

    bool held() const { return held_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    int32_t axis_ = -1;
    KeyCode key_ = KeyCode::None;
    int32_t finger_ = -1;
    bool held_ = false;
};

}  // namespace engine
