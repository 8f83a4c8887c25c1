/*
 * Gives free functions over the clock of the current engine. Each call asks Engine::current()
 * again and goes straight to its TimeState, so nothing is cached here.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"

#include <cmath>

namespace engine::Time {

float deltaTime() { return Engine::current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float time() {
    const TimeState& t = Engine::current().time();
    // Inside a fixed step the answer is fixedTime, so code run there sees time move by steps, not
    // by frames.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float unscaledTime() { return static_cast<float>(Engine::current().time().unscaledTime); }
float timeSinceLevelLoad() {
    const TimeState& t = Engine::current().time();
    return static_cast<float>(t.time - t.levelLoadTime);
}
float timeScale() { return Engine::current().time().timeScale; }
void setTimeScale(float s) {
    if (std::isnan(s)) return;  // keeps the scale it had
    Engine::current().time().timeScale = s < 0 ? 0 : s;
}
uint64_t frameCount() { return Engine::current().time().frameCount; }

}  // namespace engine::Time
