#pragma once
// Frame time of the current engine. All values in seconds.
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;            ///< min(real frame time, maximumDeltaTime) x timeScale; fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0;    ///< real frame time, uncapped
    float fixedDeltaTime = 0.02f;   ///< scaled seconds per fixed (physics) step
    float maximumDeltaTime = 0.3333f;
    float timeScale = 1;            ///< 0 freezes scaled time, fixed steps, scaled waits and invokes; not finite reads as 0
    // A frame runs at most ceil(maximumDeltaTime / fixedDeltaTime) fixed steps (17): at a
    // large time scale physics falls behind scaled time instead of stalling the frame.
    double time = 0;                ///< scaled seconds since start, at the start of this frame
    double fixedTime = 0;           ///< scaled seconds of all fixed steps run so far
    double unscaledTime = 0;
    double levelLoadTime = 0;       ///< `time` when the current scene was loaded
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

/// Accessors for the current engine's clock (see Engine::current()).
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float time();
float unscaledTime();
float timeSinceLevelLoad();
float timeScale();
void setTimeScale(float s);
uint64_t frameCount();
}  // namespace Time

}  // namespace engine
