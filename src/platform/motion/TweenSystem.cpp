/*
 * Keeps tweens in reusable slots and moves them once per frame. Creation only records the request;
 * on the first step after the delay, startup captures the start value and derives the change and
 * loop length, then advance runs the clock and applyTo turns time into a value and writes it.
 * Setters, waypoint calls and completion calls run in the middle of this and may kill or create
 * tweens, so the code compares generations after them before it goes on with a record. Slots
 * released while frameUpdate walks are held back until the walk is over.
 */
#include "platform/motion/TweenSystem.h"

#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {
namespace {

// Frame times are sums of float steps: 30 frames of 1/60 s may add up to a hair below
// 0.5 s. Ends within this tolerance count as reached, so a 0.5 s tween takes 30 frames.
constexpr float kEndTolerance = 1e-5f;

Vec4 v4(Vec3 v) { return Vec4(v, 0); }
Vec3 v3(Vec4 v) { return Vec3(v); }

// Null when the owner is none of these; the tween then belongs to no GameObject, and the calls by
// object do not find it.
GameObject* objectOf(Object& o) {
    if (auto* g = dynamic_cast<GameObject*>(&o)) return g;
    if (auto* c = dynamic_cast<Component*>(&o)) return &c->gameObject();
    if (auto* t = dynamic_cast<Transform*>(&o)) return &t->gameObject();
    return nullptr;
}

/// The turn from `from` to `to` degrees the shorter way, in (-180, 180].
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference. From 350 to 10 gives -340, which becomes +20; a half
    // turn comes out as +180 from either side.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    else if (d <= -180) d += 360;
    return d;
}

bool isTransformKind(TweenKind k) {
    return k == TweenKind::Position || k == TweenKind::LocalPosition || k == TweenKind::Rotation ||
           k == TweenKind::LocalRotation || k == TweenKind::Scale || k == TweenKind::Path;
}

bool backwardLoop(const TweenData& d, int32_t loop) { return d.loopType == TweenLoop::Yoyo && loop % 2 == 1; }

/// Direction along the path that an object at `progress` (position `here`, path
/// direction `along`) faces.
Vec3 lookDirection(const Path& path, float progress, Vec3 here, Vec3 along, float lookAhead, bool backward) {
    float sign = backward ? -1.0f : 1.0f;
    if (lookAhead > 0) {
        float p = progress + sign * lookAhead;
        // On a closed path 0.95 + 0.1 wraps to 0.05; on an open one it stops at 1.
        p = path.closed() ? p - std::floor(p) : math::clamp01(p);
        Vec3 d = path.pointAt(p) - here;
        // Near the end of an open path the point ahead falls together with the object and gives no
        // usable direction, so the path's own direction is used below.
        if (glm::length(d) > 1e-4f) return d;
    }
    return along * sign;
}

/// Euler angles (degrees) of the rotation that faces `dir` with +Y up: no roll.
Vec3 facingEuler(Vec3 dir) {
    // `dir` must not be zero, as normalising divides by its length; applyTo returns early for such
    // directions.
    Vec3 d = glm::normalize(dir);
    // Pitch is negative when looking up: (0, 1, 1) gives -45 degrees before wrapping. The clamp
    // keeps a rounding error just past 1 from making asin return NaN.
    return {math::wrap360(std::asin(std::clamp(-d.y, -1.0f, 1.0f)) * math::kRad2Deg),
            math::wrap360(std::atan2(d.x, d.z) * math::kRad2Deg), 0};
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
TweenSystem::~TweenSystem() = default;

// ---- creation -----------------------------------------------------------------------------

Tween TweenSystem::create(TweenKind kind, Object& subject, GameObject* object, Vec4 target, float duration) {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenData& d = slots_[idx];
    // The generation must survive the reset below, or handles to the slot's earlier tweens could
    // match again.
    uint32_t generation = d.generation;
    std::unique_ptr<PathTweenData> keep = std::move(d.path);
    d = TweenData{};
    d.generation = generation;
    d.path = std::move(keep);
    d.alive = true;
    d.kind = kind;
    d.subject = subject.id();
    d.object = object ? object->id() : ObjectId{};
    d.target = target;
    d.durationArg = duration;
    // Outside a walk this is 0, which advance never meets as the current walk number because
    // frameUpdate counts up first.
    d.createdInWalk = walking_ ? walk_ : 0;
    ++active_;
    return Tween(this, idx, d.generation);
}

Tween TweenSystem::moveTo(Transform& t, Vec3 p, float duration) {
    return create(TweenKind::Position, t, &t.gameObject(), v4(p), duration);
}
Tween TweenSystem::localMoveTo(Transform& t, Vec3 p, float duration) {
    return create(TweenKind::LocalPosition, t, &t.gameObject(), v4(p), duration);
}
Tween TweenSystem::rotateTo(Transform& t, Vec3 e, float duration) {
    return create(TweenKind::Rotation, t, &t.gameObject(), v4(e), duration);
}
Tween TweenSystem::localRotateTo(Transform& t, Vec3 e, float duration) {
    return create(TweenKind::LocalRotation, t, &t.gameObject(), v4(e), duration);
}
Tween TweenSystem::scaleTo(Transform& t, Vec3 s, float duration) {
    return create(TweenKind::Scale, t, &t.gameObject(), v4(s), duration);
}

// The tween keeps a raw pointer to the field, so the field must live as long as `owner`. Once the
// owner no longer resolves, advance releases the tween without touching the pointer.
Tween TweenSystem::floatTo(Object& owner, float& field, float to, float duration) {
    Tween h = create(TweenKind::Float, owner, objectOf(owner), Vec4(to, 0, 0, 0), duration);
    slots_[h.index_].field = &field;
    return h;
}

Tween TweenSystem::colorTo(Object& owner, Color& field, Color to, float duration) {
    Tween h = create(TweenKind::Color, owner, objectOf(owner), Vec4(to.r, to.g, to.b, to.a), duration);
    slots_[h.index_].field = &field;
    return h;
}

Tween TweenSystem::value(Object& owner, float from, float to, float duration, std::function<void(float)> setter) {
    Tween h = create(TweenKind::Callback, owner, objectOf(owner), Vec4(to, 0, 0, 0), duration);
    TweenData& d = slots_[h.index_];
    // The start is given by the caller, so startup leaves `base` alone for this kind.
    d.base = Vec4(from, 0, 0, 0);
    d.setter = std::move(setter);
    return h;
}

Tween TweenSystem::path(Transform& t, const std::vector<Vec3>& points, float durationOrSpeed,
                        const PathOptions& options) {
    if (points.size() < 2) {
        Debug::log("path tween on '" + t.gameObject().name() + "' needs at least two points, got " +
                   std::to_string(points.size()));
        // An empty handle lets the caller go on chaining settings, which then do nothing.
        return {};
    }
    Tween h = create(TweenKind::Path, t, &t.gameObject(), Vec4(0), durationOrSpeed);
    TweenData& d = slots_[h.index_];
    if (!d.path) d.path = std::make_unique<PathTweenData>();
    d.path->options = options;
    d.path->path.build(points, options.shape, options.closed);
    d.path->lastWaypoint = 0;
    return h;
}

// ---- bookkeeping ----------------------------------------------------------------------------

TweenData* TweenSystem::lookup(uint32_t index, uint32_t generation) {
    // Index 0 belongs to the default handle, and the walks over the slots start at 1 to match.
    if (index == 0 || index >= slots_.size()) return nullptr;
    TweenData& d = slots_[index];
    return d.alive && d.generation == generation ? &d : nullptr;
}

void TweenSystem::release(uint32_t index) {
    TweenData& d = slots_[index];
    if (!d.alive) return;
    d.alive = false;
    d.playing = false;
    // Raising the generation is what makes all existing handles to this tween read as ended. On
    // wrap-around 0 is skipped, being the default handle's generation.
    if (++d.generation == 0) d.generation = 1;
    // The setter and the names are left for the next create to clear: a setter may be
    // the very code that is killing its tween right now.
    --active_;
    // Slots freed during the walk are reused only after it, so a tween made in a callback
    // never lands in a slot the walk has still to visit.
    (walking_ ? freedDuringWalk_ : free_).push_back(index);
}

bool TweenSystem::subjectAlive(const TweenData& d) const { return Object::resolve(d.subject) != nullptr; }

void TweenSystem::startup(TweenData& d) {
    d.started = true;
    // The start value is read here rather than at creation, so changes made to the object during
    // the delay are taken into account.
    auto* t = isTransformKind(d.kind) ? static_cast<Transform*>(Object::resolve(d.subject)) : nullptr;
    switch (d.kind) {
        case TweenKind::Position: d.base = v4(t->position()); break;
        case TweenKind::LocalPosition: d.base = v4(t->localPosition()); break;
        case TweenKind::Rotation: d.base = v4(t->eulerAngles()); break;
        case TweenKind::LocalRotation: d.base = v4(t->localEulerAngles()); break;
        case TweenKind::Scale: d.base = v4(t->localScale()); break;
        case TweenKind::Float: d.base = Vec4(*static_cast<float*>(d.field), 0, 0, 0); break;
        case TweenKind::Color: {
            const Color& c = *static_cast<Color*>(d.field);
            d.base = Vec4(c.r, c.g, c.b, c.a);
            break;
        }
        case TweenKind::Callback: break;
        case TweenKind::Path: {
            const PathOptions& o = d.path->options;
            if (o.lockRotation.any()) d.path->lockedEuler = o.local ? t->localEulerAngles() : t->eulerAngles();
            break;
        }
    }
    // The distance a speed-based tween covers in one loop: units, degrees or path length,
    // depending on the kind.
    float amount = 0;
    switch (d.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            d.change = Vec4(0);
            for (int i = 0; i < 3; ++i) {
                // Axes not driven keep a change of 0 and so hold their start angle throughout.
                if (!d.axes.has(i)) continue;
                // A relative turn goes by exactly its angle; a target is reached as the mode says.
                if (d.relative) d.change[i] = d.target[i];
                else if (d.rotateMode == RotateMode::Shortest) d.change[i] = shortestTurn(d.base[i], d.target[i]);
                else d.change[i] = d.target[i] - d.base[i];
                // The axis with the largest turn sets the time: (30, 90, 0) at 45 degrees per
                // second takes 2 s, and the smaller turn is spread over the same 2 s.
                amount = std::max(amount, std::fabs(d.change[i]));
            }
            d.yawOnly = d.axes == AxisSet::Y();
            if (d.yawOnly) d.pitchRoll = math::euler(Vec3(d.base.x, 0, d.base.z));
            break;
        case TweenKind::Position:
        case TweenKind::LocalPosition:
        case TweenKind::Scale: {
            Vec3 c = d.relative ? v3(d.target) : v3(d.target) - v3(d.base);
            // Zeroing the axes not driven also keeps them out of the distance, so they do not
            // lengthen a speed-based move.
            d.change = v4(d.axes.replace(Vec3(0), c));
            amount = glm::length(v3(d.change));
            break;
        }
        case TweenKind::Float:
        case TweenKind::Color:
        case TweenKind::Callback:
            // A callback tween was given both ends as values, so the relative setting is ignored
            // for it.
            d.change = d.relative && d.kind != TweenKind::Callback ? d.target : d.target - d.base;
            amount = glm::length(d.change);
            break;
        case TweenKind::Path:
            d.change = Vec4(0);
            amount = d.path->path.length();
            break;
    }
    // 10 units at 4 per second last 2.5 s. A speed of 0 or less gives a loop of no length, which
    // reads as already at its end.
    if (d.speedBased) d.loopDuration = d.durationArg > 0 ? amount / d.durationArg : 0;
    else d.loopDuration = std::max(0.0f, d.durationArg);
}

float TweenSystem::loopProgress(const TweenData& d, float seconds, int32_t loop) const {
    float x = d.loopDuration > 0 ? seconds / d.loopDuration : 1.0f;
    // Time is mirrored before easing, so the way back retraces the way out: 0.5 s into a backward
    // 2 s loop is eased at 0.75.
    if (backwardLoop(d, loop)) x = 1 - x;
    return evaluateEase(d.ease, x);
}

void TweenSystem::apply(TweenData& d, float seconds, int32_t loop) {
    // With the subject gone nothing is written; advance releases the tween on its next step.
    if (Object* subject = Object::resolve(d.subject)) applyTo(d, *subject, seconds, loop);
}

void TweenSystem::applyTo(TweenData& d, Object& subject, float seconds, int32_t loop) {
    float k = loopProgress(d, seconds, loop);
    Vec4 start = d.base;
    // Each loop starts where the one before ended: base 1 and change 3 make loop 2 run from 7 to
    // 10.
    if (d.loopType == TweenLoop::Incremental) start += d.change * static_cast<float>(loop);
    Vec4 v = start + d.change * k;
    auto* t = isTransformKind(d.kind) ? static_cast<Transform*>(&subject) : nullptr;
    switch (d.kind) {
        // The axes not driven are read from the object on each step, so other code may move them
        // meanwhile.
        case TweenKind::Position: t->setPosition(d.axes.replace(t->position(), v3(v))); return;
        case TweenKind::LocalPosition: t->setLocalPosition(d.axes.replace(t->localPosition(), v3(v))); return;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quat q;
            if (d.yawOnly) {
                // Euler order Y * X * Z: the yaw multiplies the fixed rest from the left.
                float half = v.y * (math::kDeg2Rad * 0.5f);
                q = Quat(std::cos(half), 0, std::sin(half), 0) * d.pitchRoll;
            } else {
                q = math::euler(v3(v));
            }
            if (d.kind == TweenKind::Rotation) t->setRotation(q);
            else t->setLocalRotation(q);
            return;
        }
        case TweenKind::Scale: t->setLocalScale(d.axes.replace(t->localScale(), v3(v))); return;
        case TweenKind::Float: *static_cast<float*>(d.field) = v.x; return;
        case TweenKind::Color: *static_cast<Color*>(d.field) = Color{v.x, v.y, v.z, v.w}; return;
        case TweenKind::Callback:
            // The setter may kill this very tween, so nothing here reads the record after it
            // returns.
            if (d.setter) d.setter(v.x);
            return;
        case TweenKind::Path: break;
    }
    const PathTweenData& pd = *d.path;
    const PathOptions& o = pd.options;
    const Path& path = pd.path;
    Vec3 along;
    Vec3 here = path.pointAt(k, along);
    Vec3 pos = here;
    // The points themselves stay put, so the shift is worked out from the loop number: a path from
    // x 0 to 10 is moved by 20 in loop 2. A closed path ends where it began and needs none.
    if (d.loopType == TweenLoop::Incremental && !path.closed())
        pos += (path.point(path.pointCount() - 1) - path.point(0)) * static_cast<float>(loop);
    // Locked position axes follow the object's current value, unlike locked rotation axes, which
    // use the angles captured at startup.
    if (o.lockPosition.any()) pos = o.lockPosition.replace(pos, o.local ? t->localPosition() : t->position());
    if (o.local) t->setLocalPosition(pos);
    else t->setPosition(pos);
    if (!o.orientToPath) return;
    // Parts are applied as loop 0, so their direction comes from segmentDir rather than from the
    // loop number.
    bool backward = d.segment ? d.segmentDir < 0 : backwardLoop(d, loop);
    // A locked position axis is one the object does not travel along: do not tilt into it.
    Vec3 dir = o.lockPosition.replace(lookDirection(path, math::clamp01(k), here, along, o.lookAhead, backward), Vec3(0));
    // With no direction to face, the object keeps the rotation it has.
    if (glm::length(dir) < 1e-6f) return;
    Quat q = o.lockRotation.any() ? math::euler(o.lockRotation.replace(facingEuler(dir), pd.lockedEuler))
                                  : math::lookRotation(dir);
    if (o.local) t->setLocalRotation(q);
    else t->setRotation(q);
}

// Returns false once a receiver has ended the tween; the caller must then leave the record alone.
bool TweenSystem::reachWaypoints(uint32_t index, float progress, float direction) {
    TweenData& d = slots_[index];
    if (d.onWaypoint.empty() || d.kind != TweenKind::Path) return true;
    const uint32_t generation = d.generation;
    PathTweenData& pd = *d.path;
    const Path& path = pd.path;
    progress = math::clamp01(progress);
    auto reached = static_cast<int32_t>(path.segmentAt(progress));
    // segmentAt names the lower point of the segment, but going backward the last point passed is
    // the upper one: inside segment 2 that is point 3. Point 2 counts only when its own progress
    // is reached.
    if (direction < 0 && progress > path.progressAt(static_cast<size_t>(reached)) + 1e-6f) ++reached;
    auto count = static_cast<int32_t>(path.pointCount());
    // A long step may pass several points; each gets its own call, in order. From 1 to 3 forward,
    // points 2 and 3 are sent.
    while (direction > 0 ? pd.lastWaypoint < reached : pd.lastWaypoint > reached) {
        pd.lastWaypoint += direction > 0 ? 1 : -1;
        // Copies: the receiver may kill this tween, which lets the slot be reused.
        std::string op = d.onWaypoint;
        auto* g = static_cast<GameObject*>(Object::resolve(d.object));
        // The end of a closed path has the index pointCount and is reported as point 0: with 4
        // points, 4 becomes 0.
        if (g) g->SendMessage(op, Value(static_cast<int32_t>(pd.lastWaypoint % count)));
        if (!lookup(index, generation)) return false;
    }
    return true;
}

void TweenSystem::finish(uint32_t index) {
    TweenData& d = slots_[index];
    const uint32_t generation = d.generation;
    // A yoyo tween of 2 loops ends on loop 1, which runs backward, so its final pose is the start
    // value.
    int32_t lastLoop = std::max(1, d.loops) - 1;
    d.completedLoops = lastLoop;
    d.elapsed = d.loopDuration;
    d.segment = false;
    apply(d, d.loopDuration, lastLoop);
    // A setter called by apply may have killed the tween.
    if (!lookup(index, generation)) return;
    if (!reachWaypoints(index, loopProgress(d, d.loopDuration, lastLoop), backwardLoop(d, lastLoop) ? -1.0f : 1.0f))
        return;
    d.completedLoops = lastLoop + 1;
    d.complete = true;
    d.playing = false;
    // Copied before the release: the receiver may create a tween that takes over this slot and its
    // strings.
    std::string op = d.onComplete;
    Value arg = d.onCompleteArg;
    ObjectId receiver = d.onCompleteTarget ? d.onCompleteTarget : d.object;
    // Killed before the callback runs, so a receiver that starts the next tween sees this
    // one as ended.
    if (d.autoKill) release(index);
    if (op.empty()) return;
    if (auto* g = static_cast<GameObject*>(Object::resolve(receiver))) g->SendMessage(op, arg);
}

void TweenSystem::completeNow(uint32_t index) {
    TweenData& d = slots_[index];
    if (d.loops < 0 && !d.segment) return;  // an endless tween has no end to jump to
    if (!d.started) startup(d);
    d.delayLeft = 0;
    // A part just stops at its end. The tween is neither released nor does it call its onComplete
    // operation, so another part can follow.
    if (d.segment) {
        d.elapsed = d.segmentEnd;
        apply(d, d.elapsed, 0);
        d.complete = true;
        d.playing = false;
        return;
    }
    finish(index);
}

void TweenSystem::startSegment(uint32_t index, int32_t from, int32_t to, float lead) {
    TweenData& d = slots_[index];
    if (d.kind != TweenKind::Path) {
        Debug::log("playSegment: only path tweens have segments");
        return;
    }
    if (!d.started) startup(d);
    const Path& path = d.path->path;
    auto segments = static_cast<int32_t>(path.segmentCount());
    // Negative indices mean the first point or the path's end, and larger ones are held to the
    // end. On a closed path of 4 points, index 4 is the end, back at the first point.
    auto clampIndex = [&](int32_t i, bool isEnd) { return i < 0 ? (isEnd ? segments : 0) : std::min(i, segments); };
    int32_t a = clampIndex(from, false), b = clampIndex(to, true);
    // The part plays as a stretch of the loop's own clock, so the point's progress is turned back
    // into the time at which the ease reaches it. With a linear ease and a 10 s loop, progress 0.3
    // is at 3 s.
    float ua = d.loopDuration * easeTimeAt(d.ease, path.progressAt(static_cast<size_t>(a)));
    float ub = d.loopDuration * easeTimeAt(d.ease, path.progressAt(static_cast<size_t>(b)));
    d.segment = true;
    d.completedLoops = 0;
    d.delayLeft = 0;
    d.elapsed = ua;
    d.segmentEnd = ub;
    d.segmentDir = ub >= ua ? 1.0f : -1.0f;
    d.complete = false;
    d.playing = true;
    d.overshoot = 0;
    d.path->lastWaypoint = a;
    apply(d, ua, 0);
    // A part from a point to itself is complete at once, and the lead is not used.
    if (a == b) {
        d.complete = true;
        d.playing = false;
    } else if (lead > 0) {
        if (Object* subject = Object::resolve(d.subject)) stepSegment(index, *subject, lead);
    }
}

void TweenSystem::stepSegment(uint32_t index, Object& subject, float dt) {
    TweenData& d = slots_[index];
    d.elapsed += dt * d.segmentDir;
    // A part from 3 s back to 1 s is done at 1.00001 s or less; at 0.98 s the overshoot is 0.02 s.
    bool done = d.segmentDir > 0 ? d.elapsed >= d.segmentEnd - kEndTolerance : d.elapsed <= d.segmentEnd + kEndTolerance;
    if (done) {
        // What the frame had left past the part's end; the next part may start with it.
        d.overshoot = std::max(0.0f, (d.elapsed - d.segmentEnd) * d.segmentDir);
        d.elapsed = d.segmentEnd;
    }
    applyTo(d, subject, d.elapsed, 0);
    // Set before the waypoint calls, because a receiver may start the next part at once, and
    // marking completion afterwards would stop that part.
    if (done) {
        d.complete = true;
        d.playing = false;
    }
    reachWaypoints(index, loopProgress(d, d.elapsed, 0), d.segmentDir);
}

// ---- the frame ------------------------------------------------------------------------------

void TweenSystem::advance(uint32_t index, float scaledDt, float unscaledDt) {
    TweenData& d = slots_[index];
    if (!d.alive || !d.playing || d.createdInWalk == walk_) return;
    // Destruction waits for the end of the frame, so the subject found here outlives the step.
    Object* subject = Object::resolve(d.subject);
    if (!subject) {
        release(index);  // the target is gone: end without a word
        return;
    }
    // `unscaled` only swaps the engine's clock; the system's and the tween's own time scales apply
    // either way.
    float dt = (d.unscaled ? unscaledDt : scaledDt) * timeScale_ * d.timeScale;
    // Written as a negation so that NaN is turned away too.
    if (!(dt > 0)) return;
    if (d.delayLeft > 0) {
        d.delayLeft -= dt;
        if (d.delayLeft > 0) return;
        // Time beyond the delay is played at once: 0.010 s left and a step of 0.016 s give 0.006 s
        // of movement.
        dt = -d.delayLeft;
        d.delayLeft = 0;
    }
    if (!d.started) startup(d);
    const uint32_t generation = d.generation;

    if (d.segment) {
        stepSegment(index, *subject, dt);
        return;
    }

    d.elapsed += dt;
    // A long frame may finish several loops: 1.2 s in 0.5 s loops completes two and leaves 0.2 s
    // in the third.
    while (d.elapsed >= d.loopDuration - kEndTolerance) {
        int32_t loop = d.completedLoops;
        if (d.loops >= 0 && loop + 1 >= std::max(1, d.loops)) {
            finish(index);
            return;
        }
        float dir = backwardLoop(d, loop) ? -1.0f : 1.0f;
        // Points up to the loop's end are announced before the marker is moved for the next loop.
        if (!reachWaypoints(index, loopProgress(d, d.loopDuration, loop), dir)) return;
        if (!d.playing || d.segment) return;  // a waypoint receiver took over
        d.elapsed -= d.loopDuration;
        d.completedLoops = loop + 1;
        // A backward loop counts its points down from the path's end, a forward one up from 0.
        if (d.kind == TweenKind::Path)
            d.path->lastWaypoint = backwardLoop(d, loop + 1) ? static_cast<int32_t>(d.path->path.segmentCount()) : 0;
        // An endless tween with loops of no length would never leave this while; the break limits
        // it to one loop per frame.
        if (d.loopDuration <= 0) {
            d.elapsed = 0;
            break;
        }
    }
    applyTo(d, *subject, d.elapsed, d.completedLoops);
    // The setter called by applyTo may have killed the tween, which the changed generation shows.
    if (d.onWaypoint.empty() || d.generation != generation) return;
    reachWaypoints(index, loopProgress(d, d.elapsed, d.completedLoops), backwardLoop(d, d.completedLoops) ? -1.0f : 1.0f);
}

void TweenSystem::frameUpdate(float dt) {
    ++walk_;
    walking_ = true;
    float unscaledDt = engine_.time().unscaledDeltaTime;
    // The count is taken once, so slots added by callbacks are not visited in this walk.
    for (uint32_t i = 1, n = static_cast<uint32_t>(slots_.size()); i < n; ++i) {
        if (!slots_[i].alive) continue;
        try {
            advance(i, dt, unscaledDt);
        } catch (const std::exception& e) {
            Debug::log(std::string("exception in a tween callback: ") + e.what());
            // Only the tween that threw ends; the walk goes on. Since slots freed in a walk are
            // not reused within it, `i` cannot name a newer tween here, and releasing twice does
            // nothing.
            release(i);
        }
    }
    walking_ = false;
    free_.insert(free_.end(), freedDuringWalk_.begin(), freedDuringWalk_.end());
    freedDuringWalk_.clear();
}

// ---- by object ------------------------------------------------------------------------------

int32_t TweenSystem::kill(const GameObject& object, bool complete) {
    int32_t n = 0;
    ObjectId id = object.id();
    for (uint32_t i = 1, count = static_cast<uint32_t>(slots_.size()); i < count; ++i) {
        if (!slots_[i].alive || slots_[i].object != id) continue;
        ++n;
        const uint32_t generation = slots_[i].generation;
        // An endless tween has no end to jump to, so completeNow leaves it as it is and it is
        // simply released below.
        if (complete && subjectAlive(slots_[i])) completeNow(i);
        // The completion may have ended it already, and its slot may even hold a tween
        // that the completion callback just made.
        if (lookup(i, generation)) release(i);
    }
    return n;
}

int32_t TweenSystem::pause(const GameObject& object) {
    int32_t n = 0;
    for (auto& d : slots_)
        if (d.alive && d.object == object.id() && d.playing) {
            d.playing = false;
            ++n;
        }
    return n;
}

int32_t TweenSystem::play(const GameObject& object) {
    int32_t n = 0;
    // Counts only tweens that really resume; a complete one kept without auto-kill stays at its
    // end.
    for (auto& d : slots_)
        if (d.alive && d.object == object.id() && !d.playing && !d.complete) {
            d.playing = true;
            ++n;
        }
    return n;
}

bool TweenSystem::isTweening(const GameObject& object) const {
    // Paused tweens count too, and so do complete ones kept without auto-kill.
    for (auto& d : slots_)
        if (d.alive && d.object == object.id()) return true;
    return false;
}

void TweenSystem::killAll() {
    // Tweens end where they are: no jump to the end and no completion call.
    for (uint32_t i = 1, n = static_cast<uint32_t>(slots_.size()); i < n; ++i)
        if (slots_[i].alive) release(i);
}

}  // namespace engine
