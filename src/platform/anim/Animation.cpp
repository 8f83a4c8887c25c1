/*
 * Plays named clips on an object by blending weighted samples into one shared pose and then
 * sending the events that the clips passed. bind turns each clip into a state holding its time,
 * weight and fade; Play, CrossFade and Stop only change those states, and advance moves them on,
 * samples them, applies the pose and lastly sends events. Clips are found by name among the
 * states, so nothing can be played before Awake has bound them. A state's epoch tells a queued
 * event whether the run it came from still stands.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Animation, t) {
    t.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("localClips", &Animation::localClips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode)
        .field("updateMode", &Animation::updateMode)
        .op("Play", &Animation::playNamed)
        .op("Stop", &Animation::stopAll)
        .op("Rewind", &Animation::rewindAll)
        .validate([](Animation& a) { return checkAnimation(a); });
}

// Returns the first problem as text, or an empty string. Names must be unique across clips and
// localClips together, because findState returns the first match and a second clip of that name
// could not be reached. The list holds pointers to the names, which stay valid as neither list
// changes here.
std::string checkAnimation(const Animation& a) {
    std::vector<const std::string*> names;
    for (size_t i = 0; i < a.clips.size(); ++i) {
        std::string where = "clips[" + std::to_string(i) + "]";
        if (!a.clips[i]) return where + ": names no clip";
        for (const std::string* n : names)
            if (*n == a.clips[i]->clipName()) return where + ": a second clip named '" + *n + "'";
        names.push_back(&a.clips[i]->clipName());
    }
    for (size_t i = 0; i < a.localClips.size(); ++i) {
        std::string where = "localClips[" + std::to_string(i) + "]";
        const AnimationClipData& c = a.localClips[i];
        if (c.name.empty()) return where + ".name: a clip needs a name";
        if (std::string err = checkClip(c); !err.empty()) return where + "." + err;
        for (const std::string* n : names)
            if (*n == c.name) return where + ".name: a second clip named '" + c.name + "'";
        names.push_back(&c.name);
    }
    if (!a.clip.empty()) {
        bool found = false;
        std::string list;
        for (const std::string* n : names) {
            found = found || *n == a.clip;
            list += (list.empty() ? "" : ", ") + *n;
        }
        if (!found) return "clip: unknown clip '" + a.clip + "' (clips: " + (list.empty() ? "none" : list) + ")";
    }
    return {};
}

// ---- set-up ---------------------------------------------------------------------------------

void Animation::bind() {
    bound_ = true;
    // Binding starts afresh and drops earlier play state. The order matters: with no default clip
    // named, Play() takes the first state, so asset clips come before inline ones and those before
    // added ones.
    states_.clear();
    pose_.clear();
    for (auto& c : clips)
        if (c) addState(c->data());
    // Inline clips are bound by address: localClips must not change after Awake.
    for (auto& c : localClips) addState(c);
    for (auto& c : addedClips_) addState(c);
    // advance queues at most one entry per state, so this size saves it from allocating during a
    // frame.
    pending_.reserve(states_.size());
    eventScratch_.reserve(8);
}

AnimationState* Animation::addState(const AnimationClipData& data) {
    AnimationState& s = states_.emplace_back();
    s.clip_ = &data;
    s.length_ = data.duration();
    s.wrapMode_ = data.wrapMode;
    s.binding_.bind(data, gameObject(), pose_);
    return &s;
}

AnimationState* Animation::AddClip(AnimationClipData clip) {
    // A name already bound wins and the new clip is dropped. A null result means either that the
    // clip was refused, with a log line, or that Awake has not run yet; in that case the clip is
    // kept and bind picks it up.
    if (AnimationState* s = state(clip.name)) return s;
    if (std::string err = checkClip(clip); !err.empty()) {
        Debug::log("Animation on '" + gameObject().path() + "': clip '" + clip.name + "': " + err);
        return nullptr;
    }
    addedClips_.push_back(std::move(clip));
    return bound_ ? addState(addedClips_.back()) : nullptr;
}

AnimationState* Animation::AddClip(const AnimationClip& clip) {
    if (AnimationState* s = state(clip.clipName())) return s;
    clips.push_back(&clip);
    return bound_ ? addState(clip.data()) : nullptr;
}

void Animation::Awake() { bind(); }

void Animation::OnEnable() {
    gameObject().engine().subsystem<AnimationSystem>().add(*this);
    if (playAutomatically) Play();
}

void Animation::OnDisable() {
    // The lookup may find no system, so the result is tested. The states are left alone and keep
    // their times and weights.
    if (auto* sys = gameObject().engine().findSubsystem<AnimationSystem>()) sys->remove(*this);
}

// ---- lookup ---------------------------------------------------------------------------------

const AnimationState* Animation::findState(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) { return const_cast<AnimationState*>(findState(name)); }

AnimationState* Animation::require(std::string_view name) {
    AnimationState* s = state(name);
    if (!s) Debug::log("Animation on '" + gameObject().path() + "' has no clip '" + std::string(name) + "'");
    return s;
}

WrapMode Animation::effectiveWrap(const AnimationState& s) const {
    // The state's own mode comes first, then the component's, and Once if both are Default.
    if (s.wrapMode_ != WrapMode::Default) return s.wrapMode_;
    return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_)
        if (s.enabled_) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = findState(name);
    return s && s->enabled_;
}

// ---- control --------------------------------------------------------------------------------

void Animation::restartIfStopped(AnimationState& s) {
    // A clip that is already playing goes on from where it is. A real restart raises the epoch,
    // which cancels events still queued from the earlier run, and lets events lying exactly on the
    // start time fire. The time is not rewound here.
    if (s.enabled_) return;
    s.enabled_ = true;
    s.includeStart_ = true;
    ++s.epoch_;
}

bool Animation::Play() {
    if (states_.empty()) return false;
    if (clip.empty()) return Play(states_.front().name());
    return Play(clip);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    AnimationState* s = require(name);
    // An unknown name returns before anything is stopped, so the clips now playing carry on.
    if (!s) return false;
    for (AnimationState& o : states_)
        if (&o != s && o.enabled_ && (mode == PlayMode::StopAll || o.layer_ == s->layer_)) o.stop();
    restartIfStopped(*s);
    // Full weight at once; a zero fadeRate_ ends any fade still running on this clip.
    s->weight_ = 1;
    s->fadeRate_ = 0;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeSeconds, PlayMode mode) {
    if (!(fadeSeconds > 0)) {
        Play(name, mode);
        return;
    }
    AnimationState* s = require(name);
    if (!s) return;
    // Weight change per second: a fade of 0.2 seconds gives 5, so a frame of 0.05 seconds moves a
    // weight by 0.25. A clip already playing fades from its present weight, a stopped one from 0.
    float rate = 1 / fadeSeconds;
    if (!s->enabled_) {
        restartIfStopped(*s);
        s->weight_ = 0;
    }
    s->fadeTarget_ = 1;
    s->fadeRate_ = rate;
    for (AnimationState& o : states_)
        if (&o != s && o.enabled_ && (mode == PlayMode::StopAll || o.layer_ == s->layer_)) {
            // Faded-out clips keep playing until advance sees their weight reach 0 and stops them.
            o.fadeTarget_ = 0;
            o.fadeRate_ = rate;
        }
}

void Animation::Stop() {
    for (AnimationState& s : states_) s.stop();
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = require(name)) s->stop();
}

void Animation::Rewind() {
    for (AnimationState& s : states_) s.setTime(0);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = require(name)) s->setTime(0);
}

void Animation::sampleAll() {
    // Samples the clips at their present times; no time passes and no events are sent.
    pose_.begin();
    for (AnimationState& s : states_)
        if (s.enabled_) s.binding_.sample(clipSampleTime(s.length_, effectiveWrap(s), s.time_), s.weight_, pose_);
    pose_.apply();
}

void Animation::Sample() { sampleAll(); }

// ---- the frame ------------------------------------------------------------------------------

void Animation::advance(float dt) {
    if (!bound_) return;
    pending_.clear();
    pose_.begin();
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled_) continue;
        if (s.fadeRate_ > 0) {
            // The absolute value lets fades progress even when dt is negative.
            s.weight_ = math::moveTowards(s.weight_, s.fadeTarget_, s.fadeRate_ * std::fabs(dt));
            if (s.weight_ == s.fadeTarget_) {
                s.fadeRate_ = 0;
                if (s.fadeTarget_ <= 0) {
                    s.stop();
                    continue;
                }
            }
        }
        WrapMode mode = effectiveWrap(s);
        double from = s.time_;
        double to = from + static_cast<double>(dt) * s.speed_;
        bool ended = false;
        // Only Once is clamped: at 1.9 of a 2-second clip, a step of 0.2 gives 2.1, which becomes
        // 2 and ends it. In the other modes the time runs on and clipSampleTime maps it to a place
        // in the clip.
        if (mode == WrapMode::Once) {
            if (s.speed_ > 0 && to >= s.length_) {
                to = s.length_;
                ended = true;
            } else if (s.speed_ < 0 && to <= 0) {
                to = 0;
                ended = true;
            }
        }
        s.time_ = to;
        s.binding_.sample(clipSampleTime(s.length_, mode, to), s.weight_, pose_);
        // A step that goes nowhere queues nothing and leaves includeStart_ set, so start events
        // wait for the first real step. Later steps leave out their starting time, which the step
        // before already covered.
        if (to != from) {
            pending_.push_back({static_cast<uint32_t>(i), s.epoch_, from, to, s.includeStart_});
            s.includeStart_ = false;
        }
        if (ended) {
            // Stopped before its events run (they may play it again), keeping its epoch so
            // that they still do. The pose stays at the end sampled above.
            s.enabled_ = false;
            s.time_ = 0;
            s.weight_ = 0;
            s.includeStart_ = true;
        }
    }
    // The pose is applied before events go out, so receivers find the object in this frame's pose.
    // Sending them after the loop also means that a receiver calling Play or Stop cannot disturb
    // states still being advanced.
    pose_.apply();
    for (const PendingEvents& p : pending_) {
        AnimationState& s = states_[p.state];
        eventScratch_.clear();
        collectClipEvents(*s.clip_, s.length_, effectiveWrap(s), p.from, p.to, p.includeFrom, eventScratch_);
        for (uint16_t e : eventScratch_) {
            // A receiver that restarts or stops this clip, or switches the component off,
            // cancels the rest of this clip's events for the frame.
            if (s.epoch_ != p.epoch || !isActiveAndEnabled()) break;
            sendClipEvent(s.clip_->events[e], gameObject());
        }
    }
}

}  // namespace engine
