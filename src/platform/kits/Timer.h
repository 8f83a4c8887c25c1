#pragma once
// Timer: a period of level time (seconds since the scene was loaded, scaled: a paused
// game freezes it) that ticks over and over while running.
//
// Poll it once per frame with ticked(): true once for each further period that has
// passed since the start or the previous tick, false otherwise and while stopped. Ticks
// keep to the start's beat (a tick late by part of a frame does not shift the next one).
// Or give it a tickOperation: it then polls itself each frame and sends that operation
// as an object message to tickTarget (its own object when empty). Use one or the other.
#include "platform/scene/Component.h"

#include <string>

namespace engine {

class Timer final : public Component {
    GHOSTLINE_COMPONENT(Timer, Component)
public:
    /// Seconds of level time between ticks; may change at any time (the next tick comes
    /// when the new period has passed since the last one). 0 ticks on every poll.
    float period = 1;
    /// Starts running when the component first starts.
    bool startOnStart = false;
    std::string tickOperation;
    Ref<GameObject> tickTarget;

    /// Starts counting from now; does nothing while already running.
    void startTimer();
    /// Stops and resets.
    void stopTimer();
    bool isRunning() const { return running_; }
    /// See above; call once per frame.
    bool ticked();
    /// Seconds since the start or the last tick (0 while stopped).
    float elapsed() const;

    void Start() override;
    void Update() override;

private:
    double levelTime() const;
    bool running_ = false;
    double last_ = 0;  ///< level time of the start or the last tick
};

}  // namespace engine
