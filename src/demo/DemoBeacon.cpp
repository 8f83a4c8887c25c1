/*
 * Runs two independent timers from one start: a sequence that toggles a light up to a cycle limit,
 * and a repeating invoke that raises a counter and broadcasts it to the objects below. Invoke and
 * broadcast find their methods by name, so those strings must match the names registered here.
 */
#include "demo/DemoBeacon.h"

#include "platform/scene/Debug.h"

namespace game {

GHOSTLINE_REFLECT(DemoBeacon, t) {
    t.field("light", &DemoBeacon::light)
        .field("blinkSeconds", &DemoBeacon::blinkSeconds)
        .field("pulsePeriod", &DemoBeacon::pulsePeriod)
        .field("blinks", &DemoBeacon::blinks)
        .field("pulses", &DemoBeacon::pulses)
        .field("maxBlinks", &DemoBeacon::maxBlinks)
        .op("Pulse", &DemoBeacon::Pulse)
        .op("Ping", &DemoBeacon::Ping);
}

void DemoBeacon::Start() {
    startSequence(Blink(), "blink");
    InvokeRepeating("Pulse", pulsePeriod, pulsePeriod);
}

engine::Sequence DemoBeacon::Blink() {
    // With the defaults, three cycles of 0.5 s on and 0.5 s off finish after about 3 s.
    while (blinks < maxBlinks) {
        if (light) light->SetActive(true);
        co_await engine::wait(blinkSeconds);
        if (light) light->SetActive(false);
        co_await engine::wait(blinkSeconds);
        ++blinks;
    }
    engine::Debug::log("beacon done");
}

void DemoBeacon::Pulse() {
    ++pulses;
    // Every object under the beacon hears the pulse, whether or not it has a receiver.
    gameObject().BroadcastMessage("Ping", std::string("pulse ") + std::to_string(pulses));
}

void DemoBeacon::Ping(std::string who) { engine::Debug::log("ping from " + who); }

}  // namespace game
