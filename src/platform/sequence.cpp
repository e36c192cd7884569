/*
 * Runs timed coroutine sequences and delayed function calls on game time. Starting either one puts
 * a run in a table and links it into the owning object's list, and each wait queues a wake that
 * names its run by id. Once per call, runDue() takes the wakes that have come due and either
 * resumes the coroutine or calls the function. Ended runs leave both list and table, so a wake
 * left in the queue finds nothing and is skipped.
 */
#include "platform/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/prefetch.h"
#include "platform/world.h"

namespace tc {

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown so that its type can be caught here. Nothing escapes, so the coroutine goes on
        // to its final suspend and resume() finishes it like one that returned.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        log::error("sequence stopped by an exception");
    }
}

void WaitFor::await_suspend(Sequence::Handle h) const {
    TC_ASSERT(h.promise().scheduler && h.promise().runId, "a sequence waits only once start() gave it a run");
    h.promise().scheduler->wait(h.promise().runId, duration);
}

void SequenceScheduler::start(Component& owner, Sequence seq) {
    auto h = seq.release();
    if (!h) return;
    if (!owner.object_->activeInHierarchy_ || owner.destroyed_) {
        log::error("sequence not started: \"" + owner.object_->name + "\" is inactive");
        // release() took the coroutine from seq, so its frame must be freed here.
        h.destroy();
        return;
    }
    Run run;
    run.handle = h;
    run.order = nextOrder_++;
    run.component = &owner;
    uint64_t id = runs_.add(run);
    link(*owner.object_, id);
    // Must be set before resume(): the first co_await reads both from the promise.
    h.promise().scheduler = this;
    h.promise().runId = id;
    ++liveSequences_;
    resume(id);
}

void SequenceScheduler::invoke(Component& owner, std::function<void()> fn, double delaySeconds) {
    Run run;
    run.order = nextOrder_++;
    run.component = &owner;
    if (freeCalls_.empty()) {
        run.call = uint32_t(calls_.size());
        calls_.push_back(std::move(fn));
    } else {
        run.call = freeCalls_.back();
        freeCalls_.pop_back();
        calls_[run.call] = std::move(fn);
    }
    uint64_t id = runs_.add(run);
    link(*owner.object_, id);
    // The frame bound keeps even a zero delay out of the current frame: queued in frame 10, it
    // runs in frame 11 at the earliest.
    wakes_.push(Wake{world_.timeTicks() + secondsToTicks(delaySeconds), world_.frameCount() + 1, run.order, id});
}

void SequenceScheduler::wait(uint64_t runId, Ticks duration) {
    Run* run = runs_.find(runId);
    // A coroutine ended from within its own step can still reach a co_await; it gets no wake, and
    // resume() destroys it once it suspends.
    if (!run || run->dead) return;
    wakes_.push(Wake{world_.timeTicks() + duration, world_.frameCount() + 1, run->order, runId, run->handle.address()});
}

// Waking runs are scattered over memory: each run's entry and its coroutine are asked for a few
// wakes ahead. The wake carries the coroutine's address, so neither fetch waits for the other.
constexpr size_t kEntryAhead = 16, kFrameAhead = 16;

void SequenceScheduler::prefetchRun(const Wake& w) {
    if (w.frame) prefetchLines(w.frame, 2);
}

void SequenceScheduler::runDue() {
    Ticks now = world_.timeTicks();
    int64_t frame = world_.frameCount();
    wakes_.collect(now);
    auto first = wakes_.ready();
    for (size_t i = 0; i < std::min(first.size(), kEntryAhead); ++i) runs_.prefetch(first[i].runId);
    for (size_t i = 0; i < std::min(first.size(), kFrameAhead); ++i) prefetchRun(first[i]);
    while (wakes_.hasDue()) {
        Wake w = wakes_.top();
        // Both bounds must be met: wait(0.5) at tick 6,000,000 in frame 60 gives tick 9,000,000
        // and frame 61.
        if (w.at > now || w.minFrame > frame) break;
        wakes_.pop();
        if (auto ahead = wakes_.ready(); ahead.size() > kFrameAhead) {
            if (ahead.size() > kEntryAhead) runs_.prefetch(ahead[kEntryAhead].runId);
            prefetchRun(ahead[kFrameAhead]);
        }
        Run* run = runs_.find(w.runId);
        if (!run) continue;  // ended while it waited
        if (run->handle) resume(w.runId);
        else callDue(w.runId);
    }
}

void SequenceScheduler::resume(uint64_t id) {
    Run* run = runs_.find(id);
    TC_ASSERT(run && run->handle && !run->resuming, "a resumed run waits in a coroutine not yet finished");
    auto h = run->handle;
    // While this is set, end() only marks the run dead, because a coroutine must not be destroyed
    // while it is executing.
    run->resuming = true;
    h.resume();
    run = runs_.find(id);  // the step may have started runs and moved the table
    TC_ASSERT(run, "a run stays in the table while its coroutine runs");
    run->resuming = false;
    if (run->dead || h.done()) finish(id);
}

void SequenceScheduler::callDue(uint64_t id) {
    Run* run = runs_.find(id);
    TC_ASSERT(run && run->call != kNoSlot && run->call < calls_.size(), "a due delayed call has its function");
    uint32_t slot = run->call;
    auto fn = std::move(calls_[slot]);
    calls_[slot] = nullptr;
    // The run is gone and its slot free before the function is called, so the function may queue
    // new calls or end its owner's runs without meeting this one.
    finish(id);
    fn();
}

// Puts the run at the head of the owner's list, which is chained by slot numbers: linking slot 7
// to a list 5, 2 gives 7, 5, 2.
void SequenceScheduler::link(Object& o, uint64_t id) {
    uint32_t s = RunTable<Run>::slotOf(id);
    Run& run = runs_.atSlot(s);
    TC_ASSERT(!run.owner && run.prev == kNoSlot && run.next == kNoSlot, "a run joins one owner's list once");
    run.owner = &o;
    run.next = o.firstRun_;
    if (o.firstRun_ != kNoSlot) runs_.atSlot(o.firstRun_).prev = s;
    o.firstRun_ = s;
}

void SequenceScheduler::unlink(Run& run) {
    // end() unlinks a run before finish() does so again; the second time does nothing.
    if (!run.owner) return;
    if (run.prev != kNoSlot) runs_.atSlot(run.prev).next = run.next;
    else run.owner->firstRun_ = run.next;
    if (run.next != kNoSlot) runs_.atSlot(run.next).prev = run.prev;
    run.owner = nullptr;
    run.prev = run.next = kNoSlot;
}

// Ends a run now, or, while its coroutine is on the stack, as soon as it returns.
void SequenceScheduler::end(uint64_t id) {
    Run* run = runs_.find(id);
    if (!run || run->dead) return;
    unlink(*run);
    run->dead = true;
    if (!run->resuming) finish(id);
}

void SequenceScheduler::finish(uint64_t id) {
    Run* found = runs_.find(id);
    if (!found) return;
    // Copied because the entry is erased before its function slot and coroutine are released.
    Run run = *found;
    unlink(*found);
    runs_.erase(id);
    if (run.call != kNoSlot) {
        calls_[run.call] = nullptr;
        freeCalls_.push_back(run.call);
    }
    if (run.handle) {
        TC_ASSERT(liveSequences_ > 0, "each finished sequence was counted when it started");
        --liveSequences_;
        run.handle.destroy();  // last: its locals' destructors run here
    }
}

// Ends the object's runs that `which` picks. Their ids are taken first: ending one runs its
// coroutine's destructors, which may end others.
template <class Keep> void SequenceScheduler::endOwned(Object& o, Keep&& which) {
    // ending_ serves as a stack for nested calls: if the outer call holds ids 0 to 2, a nested one
    // works from 3 and shrinks back to 3. Indexing stays valid when a nested push moves the
    // storage.
    size_t base = ending_.size();
    for (uint32_t s = o.firstRun_; s != kNoSlot; s = runs_.atSlot(s).next)
        if (which(runs_.atSlot(s))) ending_.push_back(runs_.idOfSlot(s));
    for (size_t i = base; i < ending_.size(); ++i) end(ending_[i]);
    ending_.resize(base);
}

void SequenceScheduler::endSequencesOf(Object& o) {
    endOwned(o, [](const Run& r) { return bool(r.handle); });
}

void SequenceScheduler::endAllOf(Object& o) {
    endOwned(o, [](const Run&) { return true; });
}

void SequenceScheduler::endRunsOf(Component& c) {
    endOwned(*c.object_, [&](const Run& r) { return r.component == &c; });
}

void SequenceScheduler::clear() {
    // Coroutines are destroyed only after the tables are emptied, so destructors that call back in
    // find no runs.
    std::vector<Sequence::Handle> handles;
    runs_.forEach([&](uint64_t, Run& run) {
        if (run.handle) handles.push_back(run.handle);
        if (run.owner) run.owner->firstRun_ = kNoSlot;
    });
    runs_.clear();
    wakes_ = WakeWheel();
    calls_.clear();
    freeCalls_.clear();
    liveSequences_ = 0;
    for (auto h : handles) h.destroy();
}

}  // namespace tc
