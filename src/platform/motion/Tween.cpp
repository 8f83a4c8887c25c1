/*
 * Each call on a handle first looks its record up in the TweenSystem by index and generation, so a
 * handle whose tween has ended gets null and the call falls back to a default or does nothing.
 * Settings only write fields; relative, rotate mode and speed are turned into a change and a loop
 * length once, by startup, so they must come before the tween starts. The control calls run that
 * startup themselves when they need its results, then have the system pose the object.
 */
#include "platform/motion/Tween.h"

#include "platform/motion/TweenSystem.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

TweenData* Tween::data() const { return system_ ? system_->lookup(index_, generation_) : nullptr; }

bool Tween::isActive() const { return data() != nullptr; }
bool Tween::isPlaying() const {
    TweenData* d = data();
    return d && d->playing && !d->complete;
}
bool Tween::isComplete() const {
    TweenData* d = data();
    return d && d->complete;
}
float Tween::duration() const {
    TweenData* d = data();
    if (!d) return 0;
    // A speed-based tween reads 0 here until startup has divided its distance by the speed.
    return d->started || d->speedBased ? d->loopDuration : d->durationArg;
}
float Tween::elapsed() const {
    TweenData* d = data();
    return d ? d->elapsed : 0;
}
int32_t Tween::completedLoops() const {
    TweenData* d = data();
    return d ? d->completedLoops : 0;
}
float Tween::timeScale() const {
    TweenData* d = data();
    return d ? d->timeScale : 0;
}

Tween& Tween::setEase(Ease ease) {
    if (TweenData* d = data()) d->ease = ease;
    return *this;
}
Tween& Tween::setLoops(int32_t loops, TweenLoop type) {
    if (TweenData* d = data()) {
        // The stored count is either -1 or at least 1.
        d->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        d->loopType = type;
    }
    return *this;
}
Tween& Tween::setTimeScale(float scale) {
    if (TweenData* d = data()) d->timeScale = scale > 0 ? scale : 0;
    return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
    if (TweenData* d = data()) d->unscaled = unscaled;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    // Counted on the tween's own clock: at time scale 2, a delay of 1 s passes in 0.5 s.
    if (TweenData* d = data()) d->delayLeft = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::setAutoKill(bool autoKill) {
    if (TweenData* d = data()) d->autoKill = autoKill;
    return *this;
}
Tween& Tween::setSpeedBased(bool speedBased) {
    if (TweenData* d = data()) {
        d->speedBased = speedBased;
        if (speedBased) d->ease = Ease::Linear;
    }
    return *this;
}
Tween& Tween::setRelative(bool relative) {
    if (TweenData* d = data()) d->relative = relative;
    return *this;
}
Tween& Tween::setAxes(AxisSet axes) {
    if (TweenData* d = data()) d->axes = axes;
    return *this;
}
Tween& Tween::setRotateMode(RotateMode mode) {
    if (TweenData* d = data()) d->rotateMode = mode;
    return *this;
}
Tween& Tween::setOnComplete(std::string operation, Value argument) {
    if (TweenData* d = data()) {
        d->onComplete = std::move(operation);
        d->onCompleteArg = std::move(argument);
    }
    return *this;
}
Tween& Tween::setOnCompleteTarget(GameObject* receiver) {
    // Null restores the default id, with which finish calls the tweened object instead.
    if (TweenData* d = data()) d->onCompleteTarget = receiver ? receiver->id() : ObjectId{};
    return *this;
}
Tween& Tween::setOnWaypoint(std::string operation) {
    if (TweenData* d = data()) d->onWaypoint = std::move(operation);
    return *this;
}

Tween& Tween::play() {
    if (TweenData* d = data(); d && !d->complete) d->playing = true;
    return *this;
}
Tween& Tween::pause() {
    if (TweenData* d = data()) d->playing = false;
    return *this;
}
void Tween::kill(bool complete) {
    if (!data()) return;
    if (complete) system_->completeNow(index_);
    // Looked up again because completing may already have released the tween, and its slot may by
    // now hold another one.
    if (data()) system_->release(index_);
}
Tween& Tween::restart() {
    if (TweenData* d = data()) {
        // Startup runs at most once, so a restart returns to the start value first captured, not
        // to where the object is now.
        if (!d->started) system_->startup(*d);
        d->segment = false;
        d->elapsed = 0;
        d->completedLoops = 0;
        d->complete = false;
        d->playing = true;
        if (d->path) d->path->lastWaypoint = 0;
        system_->apply(*d, 0, 0);
    }
    return *this;
}
Tween& Tween::complete() {
    if (data()) system_->completeNow(index_);
    return *this;
}
Tween& Tween::goTo(float seconds, bool andPlay) {
    TweenData* d = data();
    if (!d) return *this;
    if (!d->started) system_->startup(*d);
    d->segment = false;
    d->delayLeft = 0;
    int32_t loop = 0;
    float t = seconds > 0 ? seconds : 0;
    if (d->loopDuration > 0) {
        // With 3 loops of 2 s, 5 s gives loop 2 at 1 s; 7 s is held to loop 2 and then to 2 s, its
        // end. The 1e9 cap keeps an endless tween's loop number within int32_t.
        double maxLoop = d->loops < 0 ? 1e9 : std::max(1, d->loops) - 1;
        loop = static_cast<int32_t>(std::min(std::floor(static_cast<double>(t) / d->loopDuration), maxLoop));
        t = std::min(t - static_cast<float>(loop) * d->loopDuration, d->loopDuration);
    } else {
        t = 0;
    }
    d->elapsed = t;
    d->completedLoops = loop;
    d->complete = false;
    d->playing = andPlay;
    if (d->path) d->path->lastWaypoint = static_cast<int32_t>(d->path->path.segmentAt(
                     math::clamp01(evaluateEase(d->ease, d->loopDuration > 0 ? t / d->loopDuration : 1))));
    system_->apply(*d, t, loop);
    return *this;
}
Tween& Tween::playSegment(int32_t from, int32_t to, float lead) {
    if (data()) system_->startSegment(index_, from, to, lead);
    return *this;
}

float Tween::overshoot() const {
    TweenData* d = data();
    return d ? d->overshoot : 0;
}

WaitAwaiter Tween::waitForCompletion() const {
    // The handle is 16 trivially copyable bytes, small enough for the condition to be
    // stored without an allocation.
    Tween h = *this;
    // The condition holds a handle, not a record pointer, so a reused slot simply reads as ended.
    return until([h] { return !h.isActive() || h.isComplete(); });
}

}  // namespace engine
