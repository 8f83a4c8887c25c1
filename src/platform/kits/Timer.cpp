#include "platform/kits/Timer.h"

#include "platform/scene/Engine.h"

namespace engine {

GHOSTLINE_REFLECT(Timer, t) {
    t.field("period", &Timer::period)
        .field("startOnStart", &Timer::startOnStart)
        .field("tickOperation", &Timer::tickOperation)
        .field("tickTarget", &Timer::tickTarget)
        .op("startTimer", &Timer::startTimer)
        .op("stopTimer", &Timer::stopTimer)
        .validate([](Timer& x) -> std::string { return x.period >= 0 ? "" : "period: must not be negative"; });
}

double Timer::levelTime() const {
    const TimeState& t = gameObject().engine().time();
    return t.time - t.levelLoadTime;
}

void Timer::startTimer() {
    if (running_) return;
    running_ = true;
    last_ = levelTime();
}

void Timer::stopTimer() {
    running_ = false;
    last_ = 0;
}

bool Timer::ticked() {
    if (!running_) return false;
    double now = levelTime();
    // A new scene restarts level time; keep counting from there.
    if (now < last_) last_ = now;
    if (period <= 0) {
        last_ = now;
        return true;
    }
    // Frame times are sums of float steps: allow a hair of rounding so that a tick due at
    // exactly this frame is not put off to the next one.
    if (now - last_ + 1e-6 < period) return false;
    last_ += period;
    if (now - last_ >= period) last_ = now - std::fmod(now - last_, static_cast<double>(period));
    return true;
}

float Timer::elapsed() const { return running_ ? static_cast<float>(levelTime() - last_) : 0; }

void Timer::Start() {
    if (startOnStart) startTimer();
}

void Timer::Update() {
    if (tickOperation.empty() || !ticked()) return;
    GameObject* target = tickTarget ? tickTarget.get() : &gameObject();
    target->SendMessage(tickOperation);
}

}  // namespace engine
