#pragma once
// A small demonstration component for the engine pipeline: a beacon that blinks its child
// light on a timed sequence, counts pulses with a repeating invoke, and answers a "Ping"
// message with a log line. The demo scene and its scenario show it working end to end.
#include "platform/scene/Component.h"

namespace game {

class DemoBeacon : public engine::Component {
    GHOSTLINE_COMPONENT(DemoBeacon, engine::Component)
public:
    engine::Ref<engine::GameObject> light;  ///< switched on and off by the blink sequence
    float blinkSeconds = 0.5f;              ///< scaled seconds per half blink
    float pulsePeriod = 1.0f;               ///< seconds between pulses
    int32_t blinks = 0;                     ///< completed on/off cycles
    int32_t pulses = 0;                     ///< pulses so far
    int32_t maxBlinks = 3;                  ///< the blinking stops after this many cycles

    void Start() override;
    void Pulse();
    void Ping(std::string who);

private:
    engine::Sequence Blink();
};

}  // namespace game
