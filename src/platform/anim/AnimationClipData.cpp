/*
 * Ties the clip structs to the field names used in scene and clip files, and checks clip data for
 * errors. checkClip stops at the first problem and returns text that begins with the field's path,
 * so a caller can put its own prefix in front. It checks the keys before it asks for the duration,
 * which takes the last key of a curve as its latest. Events come last, because their times are
 * measured against that duration.
 */
#include "platform/anim/AnimationClipData.h"

#include <algorithm>
#include <cstdio>

namespace engine {

GHOSTLINE_REFLECT_RECORD(Vec3Key, t) { t.field("time", &Vec3Key::time).field("value", &Vec3Key::value); }

GHOSTLINE_REFLECT_RECORD(FloatKey, t) { t.field("time", &FloatKey::time).field("value", &FloatKey::value); }

GHOSTLINE_REFLECT_RECORD(TransformCurve, t) {
    t.field("path", &TransformCurve::path)
        .field("property", &TransformCurve::property)
        .field("interpolation", &TransformCurve::interpolation)
        .field("keys", &TransformCurve::keys);
}

GHOSTLINE_REFLECT_RECORD(FieldCurve, t) {
    t.field("path", &FieldCurve::path)
        .field("component", &FieldCurve::component)
        .field("field", &FieldCurve::field)
        .field("interpolation", &FieldCurve::interpolation)
        .field("keys", &FieldCurve::keys);
}

GHOSTLINE_REFLECT_RECORD(AnimationEventData, t) {
    t.field("time", &AnimationEventData::time)
        .field("function", &AnimationEventData::function)
        .field("parameter", &AnimationEventData::parameter)
        .field("intParameter", &AnimationEventData::intParameter)
        .field("floatParameter", &AnimationEventData::floatParameter)
        .field("stringParameter", &AnimationEventData::stringParameter)
        .field("boolParameter", &AnimationEventData::boolParameter);
}

GHOSTLINE_REFLECT_RECORD(AnimationClipData, t) {
    t.field("name", &AnimationClipData::name)
        .field("length", &AnimationClipData::length)
        .field("wrapMode", &AnimationClipData::wrapMode)
        .field("curves", &AnimationClipData::curves)
        .field("fieldCurves", &AnimationClipData::fieldCurves)
        .field("events", &AnimationClipData::events);
}

// A set length wins even when keys lie beyond it. Otherwise the latest time counts: curves ending
// at 2 and 3.5 with an event at 4 give 4. The events are scanned in full because checkClip calls
// this before it has checked their order.
float AnimationClipData::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    for (auto& c : fieldCurves)
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    for (auto& e : events) last = std::max(last, e.time);
    return last;
}

namespace {

std::string numberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

template <class Key>
std::string checkKeys(const std::vector<Key>& keys, const std::string& where) {
    if (keys.empty()) return where + ".keys: a curve needs at least one key";
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string at = where + ".keys[" + std::to_string(i) + "].time";
        if (keys[i].time < 0) return at + ": must not be negative";
        // Equal times may follow each other, so two keys at 1.0 pass, while 1.0 followed by 0.9 is
        // reported.
        if (i > 0 && keys[i].time < keys[i - 1].time) return at + ": keys must be in time order";
    }
    return {};
}

}  // namespace

std::string checkClip(const AnimationClipData& clip) {
    if (clip.length < 0) return "length: must not be negative";
    for (size_t i = 0; i < clip.curves.size(); ++i)
        if (auto e = checkKeys(clip.curves[i].keys, "curves[" + std::to_string(i) + "]"); !e.empty()) return e;
    for (size_t i = 0; i < clip.fieldCurves.size(); ++i) {
        const FieldCurve& c = clip.fieldCurves[i];
        std::string where = "fieldCurves[" + std::to_string(i) + "]";
        // The type is looked up by name, so a component type has to be registered before a clip
        // that keys it can pass.
        const TypeInfo* type = TypeRegistry::instance().find(c.component);
        if (!type) return where + ".component: unknown component type '" + c.component + "'";
        const FieldInfo* f = type->findField(c.field);
        if (!f || f->type->kind != ValueKind::Float)
            return where + ".field: " + c.component + " has no float field '" + c.field + "'";
        if (auto e = checkKeys(c.keys, where); !e.empty()) return e;
    }
    float length = clip.duration();
    // A lone key at 0 without a length ends here; giving the clip a length makes such a held pose
    // valid.
    if (!(length > 0)) return "length: the clip needs a length above 0 (or keys or events later than 0)";
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEventData& e = clip.events[i];
        std::string at = "events[" + std::to_string(i) + "]";
        if (e.function.empty()) return at + ".function: names no operation";
        // The end itself is inside: with a length of 2, an event at 2 passes and one at 2.1 is
        // reported. The upper bound matters just for a set length, since a derived one is never
        // below the latest event.
        if (e.time < 0 || e.time > length)
            return at + ".time: " + numberText(e.time) + " is outside the clip (0 to " + numberText(length) + ")";
        if (i > 0 && e.time < clip.events[i - 1].time) return at + ".time: events must be in time order";
    }
    return {};
}

}  // namespace engine
