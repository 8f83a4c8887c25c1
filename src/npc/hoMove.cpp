/*
 * Walks an object along waypoints with a coroutine, Move, that plays one path tween segment by
 * segment. StartMove copies and checks the waypoints and launches Move, which relies on those
 * checks; Move has the points laid out in wpPos, has CreateTween build the tween, and then repeats
 * messages, stop and segment up to the end of the path. Stop raises run_, by which a Move that has
 * called out to other code learns on return that its run is over. nextStart_ and carryFrame_ hand
 * the unused rest of a frame from one segment or stop to the next.
 */
#include "npc/hoMove.h"

#include "npc/Enemy.h"
#include "npc/PathManager.h"
#include "platform/anim/Animation.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

namespace {

std::string checkMover(hoMove& m) {
    // Written as a negated comparison so that NaN is turned away too; speed <= 0 would let it
    // through.
    if (!(m.speed > 0)) return "speed: must be above 0, got " + std::to_string(m.speed);
    if (m.lookAhead < 0 || m.lookAhead > 1) return "lookAhead: must be within 0..1, got " + std::to_string(m.lookAhead);
    for (size_t i = 0; i < m._messages.size(); ++i)
        if (std::string e = m._messages[i].checkLengths(); !e.empty())
            return "_messages[" + std::to_string(i) + "]." + e;
    return "";
}

// Indexes the list for the slot's type without a bounds check, so the caller has to pass a slot of
// a record that it found consistent.
engine::Value argumentOf(const MessageOptions& o, size_t slot) {
    using VT = MessageOptions::ValueType;
    switch (o.type[slot]) {
        case VT::None: return {};
        case VT::Object: return engine::ObjectArg{o.obj[slot].id()};
        case VT::Text: return o.text[slot];
        case VT::Numeric: return o.num[slot];
        case VT::Vector2: return o.vect2[slot];
        case VT::Vector3: return o.vect3[slot];
    }
    return {};
}

}  // namespace

GHOSTLINE_REFLECT(hoMove, t) {
    t.field("pathContainer", &hoMove::pathContainer)
        .field("pathtype", &hoMove::pathtype)
        .field("onStart", &hoMove::onStart)
        .field("moveToPath", &hoMove::moveToPath)
        .field("closePath", &hoMove::closePath)
        .field("orientToPath", &hoMove::orientToPath)
        .field("local", &hoMove::local)
        .field("lookAhead", &hoMove::lookAhead)
        .field("sizeToAdd", &hoMove::sizeToAdd)
        .field("StopAtPoint", &hoMove::StopAtPoint)
        .field("_messages", &hoMove::_messages)
        .field("timeValue", &hoMove::timeValue)
        .field("speed", &hoMove::speed)
        .field("easetype", &hoMove::easetype)
        .field("looptype", &hoMove::looptype)
        .field("waypoints", &hoMove::waypoints)
        .field("currentPoint", &hoMove::currentPoint)
        .field("repeat", &hoMove::repeat)
        .field("lockAxis", &hoMove::lockAxis)
        .field("lockPosition", &hoMove::lockPosition)
        .field("anim", &hoMove::anim)
        .field("walkAnim", &hoMove::walkAnim)
        .field("idleAnim", &hoMove::idleAnim)
        .field("FiringAnim", &hoMove::FiringAnim)
        .field("crossfade", &hoMove::crossfade)
        .field("wpPos", &hoMove::wpPos)
        .field("rndArray", &hoMove::rndArray)
        .field("rndIndex", &hoMove::rndIndex)
        .field("waiting", &hoMove::waiting)
        .field("randm", &hoMove::randm)
        .field("originSpeed", &hoMove::originSpeed)
        .op("StartMove", &hoMove::StartMove)
        .op("Stop", &hoMove::Stop)
        .op("Pause", &hoMove::Pause)
        .op("Resume", &hoMove::Resume)
        .op("SetPath", &hoMove::SetPathObject)
        .op("Reset", &hoMove::Reset)
        .op("ChangeSpeed", &hoMove::ChangeSpeed)
        .op("StopAllAnimationAndHandsUp", &hoMove::StopAllAnimationAndHandsUp)
        .op("GetMessageOption", &hoMove::GetMessageOption)
        .validate(&checkMover);
}

void hoMove::Start() {
    // An anim that is already set wins over the search. The search precedes StartMove because
    // playClip does nothing while anim is empty.
    if (!anim) anim = gameObject().getComponentInChildren<engine::Animation>();
    if (onStart) StartMove();
}

// ---- control ------------------------------------------------------------------------------

void hoMove::StartMove() {
    if (!pathContainer) {
        engine::Debug::log(name() + " has no path! Please set Path Container.");
        return;
    }
    waypoints = pathContainer->waypoints;
    const size_t n = waypoints.size();
    if (n < 2) {
        engine::Debug::log(name() + " cannot move: its path needs at least two waypoints, it has " + std::to_string(n) +
                           ".");
        return;
    }
    for (size_t i = 0; i < n; ++i)
        if (!waypoints[i]) {
            engine::Debug::log(name() + " cannot move: waypoint " + std::to_string(i) + " of its path is missing.");
            return;
        }
    if (currentPoint < 0 || static_cast<size_t>(currentPoint) >= n) {
        engine::Debug::log(name() + ": currentPoint " + std::to_string(currentPoint) + " is not on its path of " +
                           std::to_string(n) + " waypoints; starting at 0.");
        currentPoint = 0;
    }
    // Fixed here for the whole move: CreateTween builds every tween with it and ChangeSpeed scales
    // against it.
    originSpeed = speed;
    if (StopAtPoint.size() < n) StopAtPoint.resize(n, 0.0f);
    // A mover without messages keeps an empty list. SendWaypointMessages then sees a size
    // different from that of waypoints and returns.
    if (!_messages.empty()) InitializeMessageOptions();
    startSequence(Move(), "Move");
}

void hoMove::Stop() {
    ++run_;
    stopAllSequences();
    engine::Tweens::kill(gameObject());
    tween = {};
    carryFrame_ = UINT64_MAX;  // a new move starts on time of its own
    PlayIdle();
}

void hoMove::Pause() {
    // The flag ends a timed stop early and holds Move ahead of its next segment. A segment already
    // under way is held by pausing its tween, which then does not complete, so Move stays in its
    // wait.
    waiting = true;
    engine::Tweens::pause(gameObject());
    PlayIdle();
}

void hoMove::Resume() {
    waiting = false;
    engine::Tweens::play(gameObject());
    // The pass's tween moves only by segments: played whole before its first segment it
    // would run the entire path.
    if (!segmentPlayed_) tween.pause();
    PlayWalk();
}

void hoMove::SetPath(PathManager* newPath) {
    // Stopping first keeps the old Move from reading waypoints while they are replaced.
    // currentPoint goes back to 0 because an index from the old path may lie beyond the new one.
    // With a null path the list is emptied, and StartMove logs and returns.
    Stop();
    pathContainer = newPath;
    waypoints = newPath ? newPath->waypoints : std::vector<engine::Ref<engine::Transform>>{};
    currentPoint = 0;
    StartMove();
}

void hoMove::SetPathObject(engine::GameObject* pathObject) {
    PathManager* path = pathObject ? pathObject->getComponent<PathManager>() : nullptr;
    // A null object passes through and clears the path, whereas an object without a PathManager is
    // refused before Stop is reached, so the current move carries on.
    if (pathObject && !path) {
        engine::Debug::log(name() + ": SetPath was given '" + pathObject->name() + "', which carries no PathManager.");
        return;
    }
    SetPath(path);
}

void hoMove::Reset() {
    Stop();
    currentPoint = 0;
    if (!pathContainer) return;
    // Before a first move waypoints is empty and the container's list is used. That is why the
    // point is worked out here and not by pathPoint, which reads only waypoints.
    const auto& list = waypoints.empty() ? pathContainer->waypoints : waypoints;
    if (list.empty() || !list[0]) return;
    engine::Vec3 p = list[0]->position() + engine::Vec3(0, sizeToAdd, 0);
    if (local && transform().parent()) p = transform().parent()->InverseTransformPoint(p);
    placeAt(p);
}

void hoMove::ChangeSpeed(float value) {
    if (!(value > 0)) {
        engine::Debug::log(name() + ": ChangeSpeed needs a speed above 0, got " + std::to_string(value) + ".");
        return;
    }
    // The running tween keeps its build speed and only its time scale changes. With originSpeed 4
    // and value 8, a speed-based move gets scale 2, while a time-based one gets 4 / 8 = 0.5 and so
    // takes 8 seconds for the path. With no tween yet, the stored speed is applied by CreateTween.
    speed = value;
    if (tween && originSpeed > 0)
        tween.setTimeScale(timeValue == TimeValue::speed ? value / originSpeed : originSpeed / value);
}

void hoMove::StopAllAnimationAndHandsUp(engine::GameObject* gameObj) {
    if (!gameObj) return;
    engine::Tweens::kill(*gameObj);
    tween = {};
    if (!idleAnim) return;
    if (auto* a = gameObj->getComponent<engine::Animation>()) {
        if (crossfade) a->CrossFade("HandsUp", 0.2f);
        else a->Play("HandsUp");
    }
}

MessageOptions* hoMove::GetMessageOption(int32_t waypointID, int32_t messageID) {
    InitializeMessageOptions();
    if (waypointID < 0 || static_cast<size_t>(waypointID) >= _messages.size() || messageID < 0) {
        engine::Debug::log(name() + ": no message " + std::to_string(messageID) + " at waypoint " +
                           std::to_string(waypointID) + " (the path has " + std::to_string(_messages.size()) +
                           " waypoints).");
        return nullptr;
    }
    // Asking for messageID 2 on a record with one slot brings it to three. The returned pointer
    // leads into _messages, so it must not be kept across a change in that list's size.
    MessageOptions& o = _messages[static_cast<size_t>(waypointID)];
    while (o.slotCount() <= static_cast<size_t>(messageID)) o.AddMessageToOption();
    return &o;
}

void hoMove::InitializeMessageOptions() {
    // Before a first move the waypoint list is still the container's.
    size_t n = waypoints.size();
    if (n == 0 && pathContainer) n = pathContainer->waypoints.size();
    while (_messages.size() < n) {
        _messages.emplace_back();
        _messages.back().AddMessageToOption();
    }
    // Cuts off records beyond the end of a shorter path. Growing is left to the loop, since resize
    // alone would add records without their first slot.
    _messages.resize(n);
}

// ---- the move -----------------------------------------------------------------------------

engine::Sequence hoMove::Move() {
    const uint32_t run = run_;
    if (moveToPath) {
        co_await MoveToPath();
        if (wpPos.size() < 2) co_return;  // a waypoint went missing
    } else {
        if (!InitWaypoints(false)) co_return;
        const auto here = static_cast<size_t>(currentPoint);
        placeAt(wpPos[here]);
        if (orientToPath && here + 1 < wpPos.size()) transform().LookAt(toWorld(wpPos[here + 1]));
    }
    // Every start walks forward first, whatever a stopped ping-pong pass left behind.
    repeat = false;
    // ShuffleRandomOrder builds the tween itself once it has reordered wpPos.
    if (looptype == LoopType::random) ShuffleRandomOrder();
    else CreateTween();

    for (;;) {
        // The waypoint walk: at each waypoint its messages, then its stop, then the segment.
        for (size_t point = 0;; ++point) {
            const bool atEnd = point + 1 >= wpPos.size();
            // A ping-pong or random pass sends the last point's messages at the start of
            // the next pass, where that point comes first.
            if (atEnd && (looptype == LoopType::pingPong || looptype == LoopType::random)) break;
            SendWaypointMessages();
            if (run != run_) co_return;
            if (float stop = stopTimeHere(); stop > 0) {
                // A Pause ends the stop early; the walk then holds below until Resume.
                tween.pause();
                PlayIdle();
                const engine::TimeState& clock = gameObject().engine().time();
                // The stop counts from the moment the last part ended, inside the frame
                // before this one; the next part then starts as far into its frame as the
                // stop's end lies.
                const double end = (clock.frameCount == carryFrame_ ? nextStart_ : previousFrameTime()) + stop;
                while (!waiting && previousFrameTime() < end - kTimeEpsilon) co_await engine::nextFrame();
                // A stop cut short by Pause notes no due time. The walk waits at least a frame,
                // carryFrame_ no longer matches, and the next segment starts without a lead.
                if (!waiting) {
                    nextStart_ = end;
                    carryFrame_ = clock.frameCount;
                }
            }
            if (atEnd) break;
            while (waiting) co_await engine::nextFrame();
            PlayWalk();
            tween.play();
            playPart(static_cast<int32_t>(point), static_cast<int32_t>(point + 1));
            co_await tween.waitForCompletion();
            partDone();
            // Has to follow the segment: the next round reads the messages and stop time of the
            // waypoint just reached through currentPoint.
            advanceCurrentPoint();
        }

        // The end of the path.
        switch (looptype) {
            case LoopType::none:
                // The fire order comes before the clean-up. If it restarts the mover, tween may
                // already belong to the new run, and the check keeps this one from killing it.
                if (auto* enemy = getComponent<Enemy>()) {
                    enemy->NowFiring();
                    if (run != run_) co_return;
                }
                tween.kill();
                tween = {};
                PlayIdle();
                co_return;
            case LoopType::loop:
                // The walk above breaks off at the last waypoint, so the stretch back to the first
                // is played as a part of its own.
                if (closePath) {
                    tween.play();
                    PlayWalk();
                    playPart(currentPoint, -1);
                    co_await tween.waitForCompletion();
                    partDone();
                }
                currentPoint = 0;
                break;
            case LoopType::pingPong:
                tween.kill();
                tween = {};
                // currentPoint stays where the pass ended, and the reversed wpPos begins with that
                // same waypoint. With four waypoints the first pass ends at 3; the next runs
                // through 3, 2, 1, 0 while advanceCurrentPoint counts down.
                repeat = !repeat;
                if (!InitWaypoints(repeat)) co_return;
                CreateTween();
                break;
            case LoopType::random:
                ShuffleRandomOrder();
                break;
        }
        if (wpPos.size() < 2) co_return;  // a waypoint went missing
    }
}

engine::Sequence hoMove::MoveToPath() {
    // From where the object stands onto the first waypoint, along a curve that the next
    // two waypoints shape.
    const size_t n = std::min<size_t>(waypoints.size(), 4);
    wpPos.resize(n);
    wpPos[0] = local ? transform().localPosition() : transform().position();
    for (size_t i = 1; i < n; ++i) wpPos[i] = pathPoint(i - 1);
    CreateTween();
    tween.play();
    playPart(-1, 1);
    co_await tween.waitForCompletion();
    partDone();
    // Cleared only after the approach has completed, so a Stop on the way leaves it set and the
    // next start approaches again.
    moveToPath = false;
    tween.kill();
    tween = {};
    // Replaces the approach points with the full path. If a waypoint is gone, wpPos ends up empty,
    // which Move tests after its wait.
    InitWaypoints(false);
}

namespace {
float tweenClockScale(const engine::Tween& t) { return t.timeScale() * engine::Tweens::timeScale(); }
}  // namespace

double hoMove::previousFrameTime() const {
    const engine::TimeState& clock = gameObject().engine().time();
    return clock.time - clock.deltaTime;
}

void hoMove::playPart(int32_t from, int32_t to) {
    float lead = 0;
    // Turns lateness in game time into tween time: 0.01 seconds late at scale 2 starts the segment
    // 0.02 in. The clamp at 0 covers a stop that ended up to kTimeEpsilon early.
    if (gameObject().engine().time().frameCount == carryFrame_)
        lead = static_cast<float>(std::max(0.0, previousFrameTime() - nextStart_)) * tweenClockScale(tween);
    tween.playSegment(from, to, lead);
    segmentPlayed_ = true;
}

void hoMove::partDone() {
    const float scale = tweenClockScale(tween);
    // Overshoot is in tween time, hence the division: 0.02 at scale 2 with the previous frame at
    // 10.00 gives 9.99. A scale of 0 cannot be divided by and counts as no overshoot.
    nextStart_ = previousFrameTime() - (scale > 0 ? tween.overshoot() / scale : 0.0f);
    carryFrame_ = gameObject().engine().time().frameCount;
}

bool hoMove::InitWaypoints(bool reverse) {
    const size_t n = waypoints.size();
    // Every reference is tested before wpPos is filled, because pathPoint dereferences them
    // unchecked and a waypoint can disappear during a move.
    for (size_t i = 0; i < n; ++i)
        if (!waypoints[i]) {
            engine::Debug::log(name() + " stops: waypoint " + std::to_string(i) + " of its path is missing.");
            wpPos.clear();
            return false;
        }
    wpPos.resize(n);
    for (size_t j = 0; j < n; ++j) wpPos[j] = pathPoint(reverse ? n - 1 - j : j);
    return true;
}

engine::Vec3 hoMove::pathPoint(size_t i) const {
    // The height is added before the change into the parent's space, so it stays a world height
    // under a rotated or scaled parent.
    engine::Vec3 p = waypoints[i]->position() + engine::Vec3(0, sizeToAdd, 0);
    if (local && transform().parent()) p = transform().parent()->InverseTransformPoint(p);
    return p;
}

engine::Vec3 hoMove::toWorld(engine::Vec3 p) const {
    return local && transform().parent() ? transform().parent()->TransformPoint(p) : p;
}

void hoMove::placeAt(engine::Vec3 p) {
    if (local) transform().setLocalPosition(p);
    else transform().setPosition(p);
}

void hoMove::CreateTween() {
    PlayWalk();
    engine::PathOptions o;
    o.shape = pathtype;
    o.closed = closePath;
    o.local = local;
    o.orientToPath = orientToPath || lockAxis.any();
    o.lookAhead = lookAhead;
    o.lockRotation = lockAxis;
    o.lockPosition = lockPosition;
    tween = engine::Tweens::path(transform(), wpPos, originSpeed, o);
    // The tween completes once per segment and must survive for the next one, so auto-kill is off.
    // Repeating the path is Move's task, hence the single loop.
    tween.setAutoKill(false).setLoops(1);
    if (timeValue == TimeValue::speed) tween.setSpeedBased(true);
    else tween.setEase(easetype);
    tween.pause();
    segmentPlayed_ = false;
    // A new tween runs at the original pace, so a change of speed made earlier in the move is
    // applied to it again.
    if (speed != originSpeed) ChangeSpeed(speed);
}

void hoMove::ShuffleRandomOrder() {
    rndIndex = 0;
    if (!InitWaypoints(false)) return;
    tween.kill();
    tween = {};
    const auto n = static_cast<int32_t>(waypoints.size());
    rndArray.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) rndArray[static_cast<size_t>(i)] = i;
    // A Fisher-Yates shuffle from the back: k entries are still unsettled, and one of them is
    // swapped into k - 1, so j has to stay below k. Both lists are swapped in step, which keeps
    // rndArray[i] the waypoint index of wpPos[i], as advanceCurrentPoint needs.
    for (int32_t k = n; k >= 2; --k) {
        const auto j = static_cast<size_t>(engine::Rng::range(0, k));
        const auto last = static_cast<size_t>(k - 1);
        std::swap(wpPos[last], wpPos[j]);
        std::swap(rndArray[last], rndArray[j]);
    }
    // Each pass starts where the object stands.
    for (size_t i = 0; i < rndArray.size(); ++i)
        if (rndArray[i] == currentPoint) {
            // With currentPoint 2, the order 3, 0, 2, 1 becomes 2, 0, 3, 1. Otherwise the pass
            // would begin at a waypoint the object is not at.
            std::swap(wpPos[i], wpPos[0]);
            std::swap(rndArray[i], rndArray[0]);
            break;
        }
    rndArray[0] = currentPoint;
    CreateTween();
}

void hoMove::advanceCurrentPoint() {
    if (repeat) {
        --currentPoint;
    } else if (looptype == LoopType::random && static_cast<size_t>(rndIndex) + 1 < rndArray.size()) {
        ++rndIndex;
        currentPoint = rndArray[static_cast<size_t>(rndIndex)];
    } else {
        ++currentPoint;
    }
}

float hoMove::stopTimeHere() const {
    if (currentPoint < 0 || static_cast<size_t>(currentPoint) >= StopAtPoint.size()) return 0;
    return StopAtPoint[static_cast<size_t>(currentPoint)];
}

void hoMove::SendWaypointMessages() {
    if (_messages.size() != waypoints.size() || currentPoint < 0 ||
        static_cast<size_t>(currentPoint) >= _messages.size())
        return;
    // A receiver may edit the list (GetMessageOption) or restart the mover: walk by index
    // and read the record afresh for every slot.
    const auto index = static_cast<size_t>(currentPoint);
    const uint32_t run = run_;
    for (size_t slot = 0; index < _messages.size() && slot < _messages[index].slotCount(); ++slot) {
        const MessageOptions& o = _messages[index];
        if (o.message[slot].empty() || !o.consistent()) continue;
        // The name is copied and the argument built before the call, since a receiver may change
        // the record that o refers to. o is not used after it.
        const std::string op = o.message[slot];
        gameObject().SendMessage(op, argumentOf(o, slot));
        if (run != run_) return;
    }
}

// ---- clips --------------------------------------------------------------------------------

void hoMove::playClip(const engine::AnimationClip* clip) {
    if (!clip || !anim) return;
    if (crossfade) anim->CrossFade(clip->clipName(), 0.2f);
    else anim->Play(clip->clipName());
}

void hoMove::PlayWalk() { playClip(walkAnim.get()); }

void hoMove::PlayIdle() {
    // The turn passes on even if no clip is set, and Pause, Stop and each timed stop take one.
    randm = !randm;
    playClip(randm ? idleAnim.get() : FiringAnim.get());
}

}  // namespace game
