#pragma once
// hoMove: moves its object (a patrolling guard, the rescued agent, a vehicle) along the
// waypoints of a PathManager. One path tween is built through all the waypoints per pass
// and played one segment at a time, so that at every waypoint the mover can first send
// that waypoint's object messages to its own object, then stop for that waypoint's time,
// and only then walk the next segment. At the end of the path it ends (a guard then opens
// fire), loops, turns back or walks a fresh random order, as `looptype` says.
//
// Timing: `speed` is units per second (timeValue speed) or seconds for the whole path
// (timeValue time); stops are seconds of scaled game time, so a time scale of 0 holds
// both the walk and the stops. Going segment by segment loses no time at the waypoints.
//
// Control: Pause / Resume / Stop / Reset / SetPath / ChangeSpeed may be called at any
// time from any hook, callback, sequence or waypoint message (also by this mover's own
// messages); Stop ends every sequence of the mover at once and keeps `currentPoint`.
// A path needs at least two waypoints: fewer, a missing waypoint or no path container
// writes one log line and does not move.
//
// Random order draws from the engine's generator, so a run with the same seed replays.
#include "npc/MessageOptions.h"
#include "platform/anim/AnimationClip.h"
#include "platform/motion/AxisSet.h"
#include "platform/motion/Ease.h"
#include "platform/motion/Path.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
}

namespace game {

class PathManager;

/// How hoMove reads `speed`.
enum class TimeValue : int32_t { time = 0, speed = 1 };
GHOSTLINE_ENUM(TimeValue, {"time", 0}, {"speed", 1})

/// What hoMove does at the end of its path.
enum class LoopType : int32_t { none = 0, loop = 1, pingPong = 2, random = 3 };
GHOSTLINE_ENUM(LoopType, {"none", 0}, {"loop", 1}, {"pingPong", 2}, {"random", 3})

class hoMove : public engine::Component {
    GHOSTLINE_COMPONENT(hoMove, engine::Component)
public:
    engine::Ref<PathManager> pathContainer;
    engine::PathShape pathtype = engine::PathShape::Curved;
    /// Start moving on the object's first frame.
    bool onStart = false;
    /// Before the path, travel from where the object stands onto the first waypoint (on a
    /// curve shaped by up to two further waypoints); cleared after that approach.
    bool moveToPath = false;
    /// The path goes on from the last waypoint back to the first.
    bool closePath = false;
    bool orientToPath = false;
    /// Drive the position relative to the parent: the waypoints are then taken in the
    /// parent's space.
    bool local = false;
    /// Fraction of the path (0..1) the object looks ahead while orienting.
    float lookAhead = 0;
    /// World units added to the height of every waypoint.
    float sizeToAdd = 0;
    /// Seconds to stop at each waypoint (0 or less: no stop); padded with zeros to one
    /// per waypoint when a move starts.
    std::vector<float> StopAtPoint;
    /// The messages sent at each waypoint; used only with one record per waypoint.
    std::vector<MessageOptions> _messages;
    TimeValue timeValue = TimeValue::speed;
    /// Units per second, or seconds for the whole path (see timeValue). Above 0.
    float speed = 5;
    /// Easing of a time-based move (speed-based moves are linear).
    engine::Ease easetype = engine::Ease::Linear;
    LoopType looptype = LoopType::loop;
    /// The container's waypoints, copied when a move starts.
    std::vector<engine::Ref<engine::Transform>> waypoints;
    /// Index in `waypoints` of the waypoint the object is at or last left.
    int32_t currentPoint = 0;
    /// True while a ping-pong pass runs backwards.
    bool repeat = false;
    /// Rotation axes orienting leaves alone.
    engine::AxisSet lockAxis;
    /// Position axes the movement leaves alone.
    engine::AxisSet lockPosition;
    /// Plays the walk and stop clips; when empty, the first Animation on the object or
    /// below it, taken on the first frame.
    engine::Ref<engine::Animation> anim;
    engine::AssetRef<engine::AnimationClip> walkAnim;
    /// The stop clip of the 1st, 3rd, 5th... stop-clip request; FiringAnim of the others.
    engine::AssetRef<engine::AnimationClip> idleAnim;
    engine::AssetRef<engine::AnimationClip> FiringAnim;
    /// Blend into clips over 0.2 s instead of switching at once.
    bool crossfade = false;

    // Run-time state, readable for tools and scenarios; written by the mover.
    /// The path points in travel order (waypoint positions plus the height offset).
    std::vector<engine::Vec3> wpPos;
    /// For each point of the current random order, its waypoint index.
    std::vector<int32_t> rndArray;
    int32_t rndIndex = 0;
    /// True while held by Pause.
    bool waiting = false;
    /// Alternation of the stop clip.
    bool randm = false;
    /// `speed` when the move started; the tween is built with it.
    float originSpeed = 0;

    /// The tween of the current pass; inactive when there is none.
    engine::Tween tween;

    void Start() override;

    /// Starts following `pathContainer` from `currentPoint`.
    void StartMove();
    /// Ends every sequence of the mover, kills every tween on the object, plays the stop clip.
    void Stop();
    /// Holds the current segment (or ends the current stop early) until Resume.
    void Pause();
    void Resume();
    /// Stop, then follow `newPath` from its first waypoint.
    void SetPath(PathManager* newPath);
    /// Stop and put the object back on the first waypoint.
    void Reset();
    /// Changes the pace of the running move at once (`value` above 0).
    void ChangeSpeed(float value);
    /// Kills every tween on `gameObj`; with `idleAnim` set, plays "HandsUp" on its
    /// Animation.
    void StopAllAnimationAndHandsUp(engine::GameObject* gameObj);
    /// For editing tools: the message record of `waypointID`, with slots up to
    /// `messageID`; nullptr (and a log line) when the waypoint is not on the path.
    MessageOptions* GetMessageOption(int32_t waypointID, int32_t messageID);
    /// Makes `_messages` hold one record per waypoint (new ones with one empty slot).
    void InitializeMessageOptions();

private:
    engine::Sequence Move();
    engine::Sequence MoveToPath();
    /// wpPos through every waypoint, forward or backward; false (logged) if one is gone.
    bool InitWaypoints(bool reverse);
    /// Where waypoint `i` puts the object, in the space the tween moves it in.
    engine::Vec3 pathPoint(size_t i) const;
    engine::Vec3 toWorld(engine::Vec3 pathSpacePoint) const;
    void placeAt(engine::Vec3 pathSpacePoint);
    void CreateTween();
    /// The random end-of-path step: a fresh order starting where the object stands.
    void ShuffleRandomOrder();
    void SendWaypointMessages();
    float stopTimeHere() const;
    void advanceCurrentPoint();
    void PlayWalk();
    void PlayIdle();
    void playClip(const engine::AnimationClip* clip);
    /// SetPath for scene data: the object carrying the new PathManager.
    void SetPathObject(engine::GameObject* pathObject);

    /// Moves on with every Stop: a sequence that called out (a waypoint message, the
    /// guard's fire order) checks it to learn that the mover was stopped or restarted
    /// meanwhile, since a stop requested from inside a running sequence only takes
    /// effect at its next wait.
    uint32_t run_ = 0;
    /// The current tween has been given a segment (before that, Resume must not play it).
    bool segmentPlayed_ = false;
    /// A segment ends part-way through a frame, and the walk resumes on the next frame.
    /// The time that frame had left over is not lost: the next segment (after a stop, if
    /// any) starts as far in as it should have, so a patrol keeps its timetable lap after
    /// lap. A pause drops it: the walk then holds for frames anyway.
    void playPart(int32_t from, int32_t to);
    /// After a part completed: notes when it really ended.
    void partDone();
    /// Game time of the previous frame (what the tweens have played up to, before this
    /// frame's tween step).
    double previousFrameTime() const;
    static constexpr double kTimeEpsilon = 1e-6;
    double nextStart_ = 0;              ///< game time at which the next part is due to start
    uint64_t carryFrame_ = UINT64_MAX;  ///< the frame in which nextStart_ holds (the walk did not wait)
};

}  // namespace game
