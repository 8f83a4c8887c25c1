#pragma once
// Animation: plays named clips on its object: Play, CrossFade, Stop, Rewind, per-clip
// speed and normalized time, clip events that call operations on the object, and clip
// curves that key the object's (or its descendants') transforms and float fields, so a
// camera flight or a bolt slide is authored as data.
//
// Scene fields: `clips` (clip assets by name), `localClips` (clips written inline),
// `clip` (the default clip; "" is the first), `playAutomatically` (play the default clip
// whenever the component is enabled, default true), `wrapMode` (for clips whose own mode
// is Default), `updateMode`. An unknown default clip or two clips with one name are load
// errors.
//
// Clips advance in the animation subsystem's step of each frame (after the sequences,
// before LateUpdate); Play and the other calls act at once. Calls naming a clip the
// component does not have log a line and do nothing.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/AnimationUpdateMode.h"
#include "platform/anim/PoseBuffer.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };

class Animation : public Component {
    GHOSTLINE_COMPONENT(Animation, Component)
public:
    std::string clip;
    std::vector<AssetRef<AnimationClip>> clips;
    std::vector<AnimationClipData> localClips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

    /// The state of clip `name`, or nullptr.
    AnimationState* state(std::string_view name);
    AnimationState* operator[](std::string_view name) { return state(name); }
    bool hasState(std::string_view name) { return state(name) != nullptr; }
    size_t stateCount() const { return states_.size(); }
    AnimationState& stateAt(size_t i) { return states_[i]; }

    /// Adds a clip in code: an asset (joins `clips`) or data (the component keeps a copy,
    /// which Instantiate does not carry over). A clip of that name already there is kept
    /// instead. Returns its state; nullptr before the component has woken up (the clip
    /// then joins when it does) or when the data does not check out (logged).
    AnimationState* AddClip(AnimationClipData clip);
    AnimationState* AddClip(const AnimationClip& clip);

    /// Plays the default clip. False when there is none.
    bool Play();
    /// Plays `name` at full weight and stops the other clips of its layer (or all). A clip
    /// already playing keeps its time; a stopped one starts where its time was set (0).
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    /// Fades `name` in over `fadeSeconds` and the other clips of its layer (or all) out;
    /// those stop when faded. 0 seconds is Play.
    void CrossFade(std::string_view name, float fadeSeconds = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    /// Stops every clip (or one) and puts it back to time 0.
    void Stop();
    void Stop(std::string_view name);
    /// Back to time 0, playing or not.
    void Rewind();
    void Rewind(std::string_view name);
    /// Writes the pose of the playing clips at their present times, without moving them.
    void Sample();

    /// Some clip is playing.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Moves every playing clip by `dt` seconds of the component's clock (AnimationSystem).
    void advance(float dt);

private:
    friend class AnimationSystem;
    const AnimationState* findState(std::string_view name) const;
    AnimationState* require(std::string_view name);
    WrapMode effectiveWrap(const AnimationState& s) const;
    void bind();
    AnimationState* addState(const AnimationClipData& data);
    void restartIfStopped(AnimationState& s);
    void sampleAll();
    /// Operation wrappers for scene data and the scenario runner.
    bool playNamed(std::string name) { return Play(name); }
    void stopAll() { Stop(); }
    void rewindAll() { Rewind(); }

    std::deque<AnimationState> states_;  ///< stable addresses for state() pointers
    std::deque<AnimationClipData> addedClips_;  ///< AddClip copies, bound in place
    PoseBuffer pose_;
    struct PendingEvents {
        uint32_t state;
        uint32_t epoch;
        double from, to;
        bool includeFrom;
    };
    std::vector<PendingEvents> pending_;
    std::vector<uint16_t> eventScratch_;
    bool bound_ = false;
    int32_t systemSlot_ = -1;
};

/// Checks an Animation's clip list (names unique, default clip known, inline clips
/// valid): "" or "field: what is wrong".
std::string checkAnimation(const Animation& a);

}  // namespace engine
