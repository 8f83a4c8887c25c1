#pragma once
// Runs the timed sequences of one engine. Records live in a deque so their addresses stay
// put while a sequence starts or stops others from inside its own resume.
#include "platform/scene/Sequence.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct TimeState;

struct SequenceRecord {
    Sequence::Handle top;                 ///< the started coroutine (owned)
    co::coroutine_handle<> current;       ///< innermost suspended frame
    Component* owner = nullptr;
    std::string name;
    WaitSpec wait;
    double wakeAt = 0;
    uint64_t suspendFrame = 0;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
    uint32_t index = 0;     ///< own slot
    uint32_t orderPos = 0;  ///< position in the start-order list
    bool alive = false;
    bool running = false;        ///< inside its own resume right now
    bool stopRequested = false;  ///< stopped while running: freed when it next suspends
    SequenceScheduler* scheduler = nullptr;
};

class SequenceScheduler {
public:
    explicit SequenceScheduler(const TimeState& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(Component* owner, Sequence seq, std::string_view name);
    bool running(SequenceHandle h) const;
    void stop(SequenceHandle h);
    void stopNamed(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    void stopEverything();

    /// Resumes every sequence whose frame-phase wait is over (after Update).
    void resumeFramePhase();
    /// Resumes the sequences waiting for the fixed step that just ran.
    void resumeFixedPhase();

    size_t activeCount() const { return active_; }

    // Called by the awaitables.
    void suspend(SequenceRecord& r, co::coroutine_handle<> at, WaitSpec request);
    void onUnhandledException(SequenceRecord& r);

private:
    SequenceRecord* lookup(SequenceHandle h);
    const SequenceRecord* lookup(SequenceHandle h) const;
    void resume(SequenceRecord& r);
    void finish(SequenceRecord& r);
    void release(SequenceRecord& r);
    bool ready(const SequenceRecord& r, bool fixedPhase) const;
    void compactOrder();

    const TimeState& time_;
    std::deque<SequenceRecord> records_ = std::deque<SequenceRecord>(1);  // slot 0 unused
    std::vector<uint32_t> order_;  ///< live records in start order (0 = removed)
    uint32_t freeHead_ = 0;
    size_t active_ = 0;
    size_t removedInOrder_ = 0;
    uint64_t fixedSteps_ = 0;
};

}  // namespace engine
