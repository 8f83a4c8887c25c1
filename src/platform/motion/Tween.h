#pragma once
// Tween: a handle to one running value animation of the TweenSystem (see TweenSystem.h
// for the kinds and Tweens.h for the calls that create them).
//
// Handles are small values; copy them freely. Once the tween has ended (completed with
// auto-kill, killed, or its target destroyed) the handle reads as inactive and every
// call on it does nothing, so a component may keep a handle past its tween's life.
//
//   tween = Tweens::localRotateTo(eye, {0, 60, 0}, 0.5f)
//               .setAxes(AxisSet::Y()).setEase(Ease::Linear).setOnComplete("newRotation");
#include "platform/motion/AxisSet.h"
#include "platform/motion/Ease.h"
#include "platform/scene/Reflection.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Value.h"

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class TweenSystem;
struct TweenData;

/// What a tween does at the end of a loop when it has more loops to play.
enum class TweenLoop : int32_t {
    Restart = 0,      ///< jump back to the start and play forward again
    Yoyo = 1,         ///< play backward, then forward, ...
    Incremental = 2,  ///< carry on from the end, adding the same change again
};
GHOSTLINE_ENUM(TweenLoop, {"restart", 0}, {"yoyo", 1}, {"incremental", 2})

/// How a rotate tween reaches its Euler target.
enum class RotateMode : int32_t {
    Shortest = 0,  ///< each driven axis turns the shorter way (at most 180 degrees)
    Full = 1,      ///< the Euler values move from start to target as given (may exceed 360)
};
GHOSTLINE_ENUM(RotateMode, {"shortest", 0}, {"full", 1})

class Tween {
public:
    Tween() = default;

    /// Not yet ended (completed-and-killed, killed, or target destroyed).
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    /// Running now (not paused, not complete, not ended).
    bool isPlaying() const;
    /// Reached the end of what it was asked to play: all its loops, or the segment of a
    /// playSegment call. Stays true until restarted or given a new segment.
    bool isComplete() const;
    /// Seconds of one loop (speed-based tweens know it once they have started).
    float duration() const;
    /// Seconds played in the current loop.
    float elapsed() const;
    int32_t completedLoops() const;
    float timeScale() const;

    // ---- settings: chainable; give them right after creation ------------------------
    /// Default: kDefaultEase (OutQuad).
    Tween& setEase(Ease ease);
    /// `loops` plays (-1: without end; 0 counts as 1), with `type` between them. Default 1.
    Tween& setLoops(int32_t loops, TweenLoop type = TweenLoop::Restart);
    /// Multiplies the tween's clock (>= 0; the global tween time scale applies on top).
    Tween& setTimeScale(float scale);
    /// Counts real time instead of scaled game time (time scale 0 does not hold it).
    Tween& setUnscaled(bool unscaled = true);
    /// Seconds to wait before the first loop starts.
    Tween& setDelay(float seconds);
    /// Default true: the tween ends and its handle goes inactive once complete. With
    /// false it stays, paused at its end, until killed (it may then be restarted).
    Tween& setAutoKill(bool autoKill);
    /// The duration argument is a speed: units (or degrees) per second. Also sets the
    /// ease to Linear, for a constant speed; a setEase after it still applies.
    Tween& setSpeedBased(bool speedBased = true);
    /// The target is an offset from the start value rather than a value (a relative turn
    /// goes by exactly its angles, whatever the rotate mode).
    Tween& setRelative(bool relative = true);
    /// Move, scale and rotate tweens change only these axes (default all).
    Tween& setAxes(AxisSet axes);
    Tween& setRotateMode(RotateMode mode);
    /// Operation called by name when the tween completes, on every component of the
    /// tweened object (or of setOnCompleteTarget's object) that has it.
    Tween& setOnComplete(std::string operation, Value argument = {});
    Tween& setOnCompleteTarget(GameObject* receiver);
    /// Path tweens: operation called with the point index (int) each time a point is
    /// reached while playing (not the point it starts on).
    Tween& setOnWaypoint(std::string operation);

    // ---- control -----------------------------------------------------------------------
    /// Resumes a paused tween. A complete tween stays where it is (see restart).
    Tween& play();
    Tween& pause();
    /// Ends the tween; with `complete` it first jumps to its end and runs its completion.
    void kill(bool complete = false);
    /// Back to the start of its first loop, playing.
    Tween& restart();
    /// Jumps to the end of its last loop and completes (not for endless loops).
    Tween& complete();
    /// Jumps to `seconds` from the start (across loops), playing or paused as asked.
    Tween& goTo(float seconds, bool andPlay = false);
    /// Path tweens: puts the object on point `from` at once and plays until point `to`,
    /// then pauses there and reads as complete. `from` -1 is the first point; `to` -1 is
    /// the end of the path (back at the first point when the path is closed).
    /// `lead`: seconds of the tween's own clock already played into the part at once (pass
    /// the previous part's overshoot() to keep a chain of parts on its timetable).
    Tween& playSegment(int32_t from, int32_t to, float lead = 0);
    /// Seconds of the tween's own clock that the frame completing the last part had left
    /// past that part's end (0 until a part completes).
    float overshoot() const;

    /// For sequences: `co_await tween.waitForCompletion();` resumes once the tween (or its
    /// segment) is complete or the tween has ended; a paused tween keeps it waiting.
    WaitAwaiter waitForCompletion() const;

    friend bool operator==(const Tween& a, const Tween& b) = default;

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : system_(system), index_(index), generation_(generation) {}
    TweenData* data() const;

    TweenSystem* system_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
