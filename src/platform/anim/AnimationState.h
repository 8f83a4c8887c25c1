#pragma once
// AnimationState: one clip of an Animation component and how it plays: time, speed,
// weight, wrap mode, layer. Obtained with Animation::state(name); the pointer stays valid
// for the life of the component.
#include "platform/anim/AnimationClipData.h"
#include "platform/anim/ClipBinding.h"

#include <cstdint>
#include <string>

namespace engine {

class Animation;

class AnimationState {
public:
    const std::string& name() const { return clip_->name; }
    const AnimationClipData& clip() const { return *clip_; }
    /// Seconds.
    float length() const { return length_; }

    /// Seconds played. A looping state keeps counting past its length (2.5 x length in
    /// its third pass); a stopped state reads 0.
    float time() const { return static_cast<float>(time_); }
    /// Moves the play head; events at the new time can fire when it next moves.
    void setTime(float seconds);
    /// time / length (grows past 1 while a looping state plays).
    float normalizedTime() const { return length_ > 0 ? static_cast<float>(time_ / length_) : 0; }
    void setNormalizedTime(float t) { setTime(t * length_); }
    /// Playback rate; negative plays backward, 0 holds the state in place. Default 1.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    /// Blend weight 0..1 (cross-fades move it).
    float weight() const { return weight_; }
    void setWeight(float w) { weight_ = w < 0 ? 0 : (w > 1 ? 1 : w); }
    /// As set on the clip; Default defers to the component's wrapMode, then Once.
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode m) { wrapMode_ = m; }
    /// Play and CrossFade stop the other states of the same layer. Default 0.
    int32_t layer() const { return layer_; }
    void setLayer(int32_t l) { layer_ = l; }
    /// Playing (this is what Animation::IsPlaying reads).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

private:
    friend class Animation;
    void stop();

    const AnimationClipData* clip_ = nullptr;
    ClipBinding binding_;
    float length_ = 0;
    double time_ = 0;
    float speed_ = 1;
    float weight_ = 0;
    WrapMode wrapMode_ = WrapMode::Default;
    int32_t layer_ = 0;
    bool enabled_ = false;
    bool includeStart_ = true;  ///< events at the current time fire when the head next moves
    float fadeTarget_ = 0;
    float fadeRate_ = 0;  ///< weight per second; 0 when not fading
    uint32_t epoch_ = 0;  ///< moves on with each restart or stop, so stale events are dropped
};

}  // namespace engine
