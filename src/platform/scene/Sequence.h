#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence Door::OpenSlowly() {
//       co_await engine::wait(1.5f);          // 1.5 s of scaled game time
//       co_await engine::nextFrame();
//       co_await engine::until([this] { return ready; });
//       co_await Blink();                     // another sequence, run to its end
//   }
//   ...  startSequence(OpenSlowly(), "open");
//
// Scheduling state lives in engine-owned records (a stable pool), so a resume does not
// allocate; the only allocation is the coroutine frame when the sequence is created.
#include "platform/scene/Coroutine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class SequenceScheduler;
struct SequenceRecord;

/// Names one started sequence; reads as finished once it ended or was stopped.
struct SequenceHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

class Sequence {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceRecord* record = nullptr;        ///< the top-level sequence this frame runs in
        co::coroutine_handle<> continuation;     ///< the awaiting parent, for nested sequences
        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    /// Awaiting a Sequence runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    co::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, Frame, FixedStep, Until, Other };

/// What a suspended sequence waits for (see the awaitable helpers below).
struct WaitSpec {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;
    SequenceHandle other;
};

struct WaitAwaiter {
    WaitSpec request;
    bool await_ready() const noexcept { return false; }
    /// False (no suspension) when the wait is already over: waitFor an ended sequence.
    bool await_suspend(Sequence::Handle h) noexcept;
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time (time scale 0 holds it); resumes in a later frame.
inline WaitAwaiter wait(float seconds) { return {{WaitKind::Seconds, seconds, {}, {}}}; }
/// Waits `seconds` of real (unscaled) time.
inline WaitAwaiter waitRealtime(float seconds) { return {{WaitKind::RealSeconds, seconds, {}, {}}}; }
/// Resumes in the next frame, after Update.
inline WaitAwaiter nextFrame() { return {{WaitKind::Frame, 0, {}, {}}}; }
/// Resumes after the next fixed (physics) step.
inline WaitAwaiter nextFixedStep() { return {{WaitKind::FixedStep, 0, {}, {}}}; }
/// Resumes in the first frame (after Update) where `condition` holds; checked each frame.
inline WaitAwaiter until(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, std::move(condition), {}}};
}
/// Resumes once the other started sequence has ended (at once if it already has).
inline WaitAwaiter waitFor(SequenceHandle other) { return {{WaitKind::Other, 0, {}, other}}; }

}  // namespace engine
