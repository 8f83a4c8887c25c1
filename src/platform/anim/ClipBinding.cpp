/*
 * Ties a clip's curves to the objects they key, samples them into a pose, and finds the clip
 * events a play head passes. bind() comes first: it looks up paths and fields once and keeps a
 * pose slot per curve, so sample() needs no lookups and only adds weighted values to the pose.
 * clipSampleTime() folds a running time into one pass, while collectClipEvents() needs the
 * unfolded times to tell passes apart.
 */
#include "platform/anim/ClipBinding.h"

#include "platform/anim/KeyCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Transform* findTarget(GameObject& root, const std::string& path) {
    return path.empty() ? &root.transform() : root.transform().find(path);
}

PoseChannel channelOf(TransformProperty p) {
    switch (p) {
        case TransformProperty::LocalPosition: return PoseChannel::LocalPosition;
        case TransformProperty::LocalEulerAngles: return PoseChannel::LocalEulerAngles;
        case TransformProperty::LocalScale: return PoseChannel::LocalScale;
    }
    return PoseChannel::LocalPosition;
}

}  // namespace

// Keeps a pointer to the clip and indices into its curve lists, so the clip must outlive the
// binding and its lists must stay unchanged until the next bind(). The slots belong to `pose`;
// sample() has to be given that same buffer.
void ClipBinding::bind(const AnimationClipData& clip, GameObject& root, PoseBuffer& pose) {
    clip_ = &clip;
    curves_.clear();
    fields_.clear();
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const TransformCurve& c = clip.curves[i];
        Transform* t = findTarget(root, c.path);
        if (!t) {
            Debug::log("clip '" + clip.name + "' on '" + root.path() + "' keys a missing object '" + c.path + "'");
            continue;
        }
        // Stores the curve's index in the clip, since skipped curves shift the positions: with
        // curve 0 missing, the first entry here refers to curve 1.
        curves_.push_back({static_cast<uint32_t>(i), pose.add(channelOf(c.property), t->id()), keycurve::holdsOneValue(c.keys)});
    }
    for (size_t i = 0; i < clip.fieldCurves.size(); ++i) {
        const FieldCurve& c = clip.fieldCurves[i];
        Transform* t = findTarget(root, c.path);
        const TypeInfo* type = TypeRegistry::instance().find(c.component);
        Component* comp = t && type ? t->gameObject().getComponent(*type) : nullptr;
        const TypeInfo* owner = nullptr;
        const FieldInfo* f = comp ? comp->type().findField(c.field, &owner) : nullptr;
        // `f` is null if the object, component type, component or field was not found. Other kinds
        // are refused because the field is addressed as a float below.
        if (!f || f->type->kind != ValueKind::Float) {
            Debug::log("clip '" + clip.name + "' on '" + root.path() + "' keys " + c.component + "." + c.field +
                       ", which '" + (t ? t->gameObject().path() : c.path) + "' does not have");
            continue;
        }
        // The field may be declared in a base type, so its address is taken from the owner's view
        // of the component.
        fields_.push_back({static_cast<uint32_t>(i),
                           pose.add(PoseChannel::Field, comp->id(), static_cast<float*>(f->at(owner->self(comp)))),
                           keycurve::holdsOneValue(c.keys)});
    }
}

void ClipBinding::sample(float time, float weight, PoseBuffer& pose) const {
    if (!clip_ || weight <= 0) return;
    for (const Bound& b : curves_) {
        const TransformCurve& c = clip_->curves[b.curve];
        // A curve marked constant at bind time ignores `time` and gives its first key.
        Vec3 v = b.constant ? c.keys.front().value : keycurve::evaluate(c.keys, c.interpolation, time, b.segment);
        pose.accumulate(b.slot, v, weight);
    }
    for (const Bound& b : fields_) {
        const FieldCurve& c = clip_->fieldCurves[b.curve];
        float v = b.constant ? c.keys.front().value : keycurve::evaluate(c.keys, c.interpolation, time, b.segment);
        // A single float travels in x, so fields and transforms share one accumulate call.
        pose.accumulate(b.slot, Vec3(v, 0, 0), weight);
    }
}

float clipSampleTime(float length, WrapMode mode, double time) {
    if (length <= 0) return 0;
    double len = length;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of `time`: with length 2, -0.5 stays -0.5 and becomes 1.5. Time
            // 4 gives 0, not 2.
            double t = std::fmod(time, len);
            return static_cast<float>(t < 0 ? t + len : t);
        }
        case WrapMode::PingPong: {
            // One cycle is there and back: with length 2, time 3 gives 4 - 3 = 1, on the way back.
            double t = std::fmod(time, 2 * len);
            if (t < 0) t += 2 * len;
            return static_cast<float>(t <= len ? t : 2 * len - t);
        }
        default: return static_cast<float>(time < 0 ? 0 : (time > len ? len : time));
    }
}

// Appends event indices to `out`, without clearing it, in the order the play head meets them.
void collectClipEvents(const AnimationClipData& clip, float length, WrapMode mode, double from, double to,
                       bool includeFrom, std::vector<uint16_t>& out) {
    const auto& events = clip.events;
    if (events.empty() || length <= 0 || from == to) return;
    const double len = length;
    const bool forward = to >= from;
    // The start is left out and the end counted, so steps that share an endpoint report an event
    // there once; `includeFrom` counts the start too.
    auto crossed = [&](double pos) {
        bool startOk = forward ? (pos > from || (includeFrom && pos == from)) : (pos < from || (includeFrom && pos == from));
        return startOk && (forward ? pos <= to : pos >= to);
    };
    bool wraps = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    if (!wraps) {
        // One pass only: a play head beyond either end meets nothing more.
        from = std::clamp(from, 0.0, len);
        to = std::clamp(to, 0.0, len);
    }
    // A pass k covers [k*len, (k+1)*len]; a very fast clip is capped at a few passes a frame.
    constexpr int64_t kMaxPasses = 64;
    // With length 2, going from 1.5 to 4.5 touches passes 0 to 2; floor puts -0.5 in pass -1.
    auto first = static_cast<int64_t>(std::floor(std::min(from, to) / len));
    auto last = static_cast<int64_t>(std::floor(std::max(from, to) / len));
    // Clamping can leave `to` at the length itself, which would count as pass 1.
    if (!wraps) first = last = 0;
    // Keeps the passes nearest to where the step starts and drops the rest.
    if (last - first >= kMaxPasses) {
        if (forward) last = first + kMaxPasses - 1;
        else first = last - kMaxPasses + 1;
    }
    const auto n = static_cast<int64_t>(events.size());
    for (int64_t step = 0; step <= last - first; ++step) {
        int64_t k = forward ? first + step : last - step;
        // Within a pass the play head meets events in clip order, or in reverse when it runs
        // backward through the pass (negative speed, or the odd passes of ping-pong).
        bool reversePass = mode == WrapMode::PingPong && (k % 2 != 0);
        bool ascending = forward != reversePass;
        for (int64_t j = 0; j < n; ++j) {
            int64_t e = ascending ? j : n - 1 - j;
            double local = events[static_cast<size_t>(e)].time;
            // With length 2, an event at 0.5 lies at 2.5 in pass 1 of a loop, but at 4 - 0.5 = 3.5
            // in pass 1 of a ping-pong.
            double pos = reversePass ? static_cast<double>(k + 1) * len - local : static_cast<double>(k) * len + local;
            // A ping-pong turn is one moment of one event: it belongs to the pass it ends.
            if (mode == WrapMode::PingPong && k > 0 && pos == static_cast<double>(k) * len) continue;
            if (crossed(pos)) out.push_back(static_cast<uint16_t>(e));
        }
    }
}

// Sends only the argument that `parameter` selects; None sends a default-constructed Value.
void sendClipEvent(const AnimationEventData& e, GameObject& receiver) {
    Value arg;
    switch (e.parameter) {
        case EventParameter::None: break;
        case EventParameter::Int: arg = e.intParameter; break;
        case EventParameter::Float: arg = e.floatParameter; break;
        case EventParameter::String: arg = e.stringParameter; break;
        case EventParameter::Bool: arg = e.boolParameter; break;
    }
    receiver.SendMessage(e.function, arg);
}

}  // namespace engine
