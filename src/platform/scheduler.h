#pragma once
// The sequence scheduler: the running sequences and delayed calls, when each wakes, and which
// object owns each run, so switching an object off or destroying it ends its own runs without
// looking at anyone else's.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/run_table.h"
#include "platform/sequence.h"
#include "platform/wake_wheel.h"

namespace tc {

class World;
class Object;
class Component;

class SequenceScheduler {
public:
    explicit SequenceScheduler(World& world) : world_(world) {}
    ~SequenceScheduler() { clear(); }
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the coroutine now, up to its first wait; it then belongs to the owner's object.
    void start(Component& owner, Sequence seq);
    // Calls fn after `delaySeconds` of game time unless its object or component is destroyed first.
    void invoke(Component& owner, std::function<void()> fn, double delaySeconds);
    // The run waits `duration` of game time from now (WaitFor).
    void wait(uint64_t runId, Ticks duration);
    // Resumes and calls everything due by the world's time, in wake order, ties in start order.
    void runDue();

    // The object went inactive: its sequences end at once, remaining steps dropped. Its delayed
    // calls stay.
    void endSequencesOf(Object& o);
    // The object is destroyed: its sequences and delayed calls go.
    void endAllOf(Object& o);
    // The component is destroyed: the runs it started go.
    void endRunsOf(Component& c);
    // Ends everything at once (the world going away).
    void clear();

    size_t runningSequences() const { return liveSequences_; }

private:
    // What a wake reads first, what only starting and ending a run read after.
    struct Run {
        Sequence::Handle handle;  // null for a delayed call
        uint64_t order = 0;       // start order: breaks ties between runs waking at the same time
        bool dead = false;        // ended while it was running; finished when it returns
        bool resuming = false;    // its coroutine is on the stack now
        uint32_t call = kNoSlot;  // a delayed call's function in calls_
        uint32_t prev = kNoSlot, next = kNoSlot;  // the owner's other runs
        Object* owner = nullptr;  // null once it is ended
        Component* component = nullptr;
    };
    void resume(uint64_t id);
    void callDue(uint64_t id);
    void end(uint64_t id);
    void finish(uint64_t id);
    void link(Object& o, uint64_t id);
    void unlink(Run& run);
    template <class Keep> void endOwned(Object& o, Keep&& which);
    void prefetchRun(const Wake& w);

    World& world_;
    RunTable<Run> runs_;
    WakeWheel wakes_;
    std::vector<std::function<void()>> calls_;
    std::vector<uint32_t> freeCalls_;
    std::vector<uint64_t> ending_;  // runs being ended; a stack, as ending one may end others
    uint64_t nextOrder_ = 1;
    size_t liveSequences_ = 0;
};

}  // namespace tc
