/*
 * Drives coroutines through pooled records. start runs a sequence up to its first wait; the
 * awaiter then calls suspend, which stores the innermost frame and its wake condition in the
 * record. The frame and fixed phases walk order_ in start order, ask ready, and call resume, which
 * releases the record once the sequence has ended or was told to stop. Index 0 means "none" in
 * handles, order_ and the free list, and a generation count makes old handles read as finished.
 */
#include "platform/scene/SequenceScheduler.h"

#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Time.h"

#include <cassert>

namespace engine {

// ---- coroutine plumbing -------------------------------------------------------------------

co::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested sequence hands control back to its parent, unless the whole sequence is
    // being ended (stopped, or a step threw).
    if (p.continuation && !(p.record && p.record->stopRequested)) return p.continuation;
    // With no parent to continue, control returns to SequenceScheduler::resume, which then
    // releases the record.
    return co::noop_coroutine();
}

// Returning from here takes the coroutine to its final suspend. The stop flag set by the scheduler
// keeps FinalAwaiter from continuing the parent, so an exception in a nested sequence ends the
// whole chain.
void Sequence::promise_type::unhandled_exception() noexcept {
    if (record && record->scheduler) record->scheduler->onUnhandledException(*record);
}

// The child shares its parent's record, so a wait at any depth suspends the whole started
// sequence. Returning the child's handle starts it at once.
co::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    assert(child.record && "a nested sequence must run inside a started sequence");
    child.record->current = h_;
    return h_;
}

bool WaitAwaiter::await_suspend(Sequence::Handle h) noexcept {
    SequenceRecord* r = h.promise().record;
    assert(r && "engine::wait() used outside a started sequence");
    // Returning false continues the coroutine without suspending; an empty handle counts as ended
    // too.
    if (request.kind == WaitKind::Other && !r->scheduler->running(request.other)) return false;
    r->scheduler->suspend(*r, h, std::move(request));
    return true;
}

// ---- scheduler ------------------------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() { stopEverything(); }

// A handle {3, 1} stops matching once slot 3 is released, because its generation is then 2, even
// if the slot is reused.
SequenceRecord* SequenceScheduler::lookup(SequenceHandle h) {
    if (h.index == 0 || h.index >= records_.size()) return nullptr;
    SequenceRecord& r = records_[h.index];
    return r.alive && r.generation == h.generation ? &r : nullptr;
}

const SequenceRecord* SequenceScheduler::lookup(SequenceHandle h) const {
    return const_cast<SequenceScheduler*>(this)->lookup(h);
}

SequenceHandle SequenceScheduler::start(Component* owner, Sequence seq, std::string_view name) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    uint32_t idx;
    if (freeHead_) {
        idx = freeHead_;
        freeHead_ = records_[idx].nextFree;
    } else {
        idx = static_cast<uint32_t>(records_.size());
        records_.emplace_back();
    }
    SequenceRecord& r = records_[idx];
    r.top = h;
    r.current = h;
    r.owner = owner;
    r.name.assign(name);
    r.wait = {};
    r.alive = true;
    r.running = false;
    r.stopRequested = false;
    r.scheduler = this;
    r.index = idx;
    r.orderPos = static_cast<uint32_t>(order_.size());
    h.promise().record = &r;
    order_.push_back(idx);
    ++active_;
    if (owner) ++owner->sequenceCount_;
    // Copied before resume, since a sequence without waits is released inside that call and its
    // generation moves on. The caller then gets a handle that already reads as finished.
    SequenceHandle handle{idx, r.generation};
    resume(r);  // runs up to its first wait
    return handle;
}

bool SequenceScheduler::running(SequenceHandle h) const { return lookup(h) != nullptr; }

// wakeAt is measured on the clock of its wait kind: wait(1.5f) at time 10 gives 11.5, while a
// fixed-step wait stores the current step count.
void SequenceScheduler::suspend(SequenceRecord& r, co::coroutine_handle<> at, WaitSpec request) {
    r.current = at;
    r.wait = std::move(request);
    r.suspendFrame = time_.frameCount;
    switch (r.wait.kind) {
        case WaitKind::Seconds: r.wakeAt = time_.time + r.wait.seconds; break;
        case WaitKind::RealSeconds: r.wakeAt = time_.unscaledTime + r.wait.seconds; break;
        case WaitKind::FixedStep: r.wakeAt = static_cast<double>(fixedSteps_); break;
        default: r.wakeAt = 0; break;
    }
}

void SequenceScheduler::onUnhandledException(SequenceRecord& r) {
    Debug::log("sequence '" + r.name + "' ended by an exception: " + Debug::currentExceptionText());
    r.stopRequested = true;
}

// While running is set, stop calls only raise stopRequested, because a frame must not be destroyed
// while it executes. The release happens here, after control has come back.
void SequenceScheduler::resume(SequenceRecord& r) {
    r.running = true;
    r.wait.kind = WaitKind::None;
    r.current.resume();
    r.running = false;
    if (r.stopRequested || r.top.done()) release(r);
}

// The record is fully retired before the frame is destroyed, because destructors of the frame's
// locals may call the scheduler again and even reuse this slot.
void SequenceScheduler::release(SequenceRecord& r) {
    assert(r.alive && !r.running);
    Sequence::Handle top = r.top;
    r.top = {};
    r.current = {};
    r.alive = false;
    r.wait = {};
    if (r.owner) --r.owner->sequenceCount_;
    r.owner = nullptr;
    ++r.generation;
    // Generation 0 is reserved for the empty handle, so wrapping skips it.
    if (r.generation == 0) r.generation = 1;
    // Zeroed rather than erased, so the index loops that may be walking order_ keep their
    // positions.
    if (r.orderPos < order_.size() && order_[r.orderPos] == r.index) order_[r.orderPos] = 0;
    r.nextFree = freeHead_;
    freeHead_ = r.index;
    --active_;
    ++removedInOrder_;
    // Destroying the frame also destroys nested sequences held by its awaiters.
    if (top) top.destroy();
}

void SequenceScheduler::stop(SequenceHandle h) {
    SequenceRecord* r = lookup(h);
    if (!r) return;
    if (r->running) r->stopRequested = true;
    else release(*r);
}

void SequenceScheduler::stopNamed(const Component* owner, std::string_view name) {
    // The count gives a quick exit for owners without sequences. A null owner has no count, so the
    // list is searched for ownerless ones.
    if (owner && owner->sequenceCount_ == 0) return;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t idx = order_[i];
        if (!idx) continue;
        SequenceRecord& r = records_[idx];
        if (!r.alive || r.owner != owner || r.name != name) continue;
        if (r.running) r.stopRequested = true;
        else release(r);
    }
}

void SequenceScheduler::stopAll(const Component* owner) {
    if (owner && owner->sequenceCount_ == 0) return;
    for (size_t i = 0; i < order_.size(); ++i) {
        uint32_t idx = order_[i];
        if (!idx) continue;
        SequenceRecord& r = records_[idx];
        if (!r.alive || r.owner != owner) continue;
        if (r.running) r.stopRequested = true;
        else release(r);
    }
}

void SequenceScheduler::stopEverything() {
    for (size_t i = 1; i < records_.size(); ++i) {
        SequenceRecord& r = records_[i];
        if (r.alive && !r.running) release(r);
    }
    order_.clear();
    removedInOrder_ = 0;
}

bool SequenceScheduler::ready(const SequenceRecord& r, bool fixedPhase) const {
    // Strictly later, so even wait(0) cannot resume in the frame it began.
    bool laterFrame = time_.frameCount > r.suspendFrame;
    switch (r.wait.kind) {
        case WaitKind::Seconds: return !fixedPhase && laterFrame && time_.time >= r.wakeAt;
        case WaitKind::RealSeconds: return !fixedPhase && laterFrame && time_.unscaledTime >= r.wakeAt;
        case WaitKind::Frame: return !fixedPhase && laterFrame;
        case WaitKind::FixedStep: return fixedPhase && static_cast<double>(fixedSteps_) > r.wakeAt;
        case WaitKind::Until:
            if (fixedPhase || !laterFrame) return false;
            try {
                return !r.wait.predicate || r.wait.predicate();
            } catch (...) {
                return true;  // a throwing condition must not hang the sequence forever
            }
        // If the other sequence ends earlier in this same pass, the waiter can resume in it;
        // otherwise it resumes in a later frame.
        case WaitKind::Other: return !fixedPhase && laterFrame && !running(r.wait.other);
        case WaitKind::None: return false;
    }
    return false;
}

void SequenceScheduler::resumeFramePhase() {
    // The size is fixed up front, so sequences started during the pass, which are appended, are
    // not visited until the next one.
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        uint32_t idx = order_[i];
        if (!idx) continue;
        SequenceRecord& r = records_[idx];
        if (r.alive && !r.running && ready(r, false)) resume(r);
    }
    compactOrder();
}

void SequenceScheduler::resumeFixedPhase() {
    // Counted before the walk: a wait stored at step 7 is ready at step 8, and one begun during
    // step 8 waits for 9.
    ++fixedSteps_;
    for (size_t i = 0, n = order_.size(); i < n; ++i) {
        uint32_t idx = order_[i];
        if (!idx) continue;
        SequenceRecord& r = records_[idx];
        if (r.alive && !r.running && r.wait.kind == WaitKind::FixedStep && ready(r, true)) resume(r);
    }
}

void SequenceScheduler::compactOrder() {
    // Compacts once 64 entries are removed or a quarter of the list is: 10 of 100 stays, 25 of 100
    // is compacted. It moves entries, so it runs only after a walk.
    if (removedInOrder_ < 64 && removedInOrder_ * 4 < order_.size()) return;
    size_t out = 0;
    for (uint32_t idx : order_)
        if (idx && records_[idx].alive) {
            // release finds its entry through orderPos, so it must follow the move.
            records_[idx].orderPos = static_cast<uint32_t>(out);
            order_[out++] = idx;
        }
    order_.resize(out);
    removedInOrder_ = 0;
}

}  // namespace engine
