#pragma once
// When sequences and delayed calls wake: a timing wheel of short time slices for the next few
// seconds, a heap for anything later, and the wakes due now in one sorted run. Adding a wake and
// taking the due ones cost the same whether ten or a hundred thousand runs are waiting.
//
// Due wakes come out in wake-time order, ties by their order key (start order); a wake that may
// not run before a given frame stops the frame's run where it stands, as it would at the top of
// one heap holding everything.
//
// Each slice keeps its wakes side by side in chunks from a pool shared by all slices, so taking a
// slice reads memory in order and a steady frame allocates nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/assert.h"
#include "platform/time.h"

namespace tc {

struct Wake {
    Ticks at;
    int64_t minFrame;
    uint64_t order;
    uint64_t runId;
    const void* frame = nullptr;  // the coroutine to resume, if any: fetched ahead of its turn
    bool operator>(const Wake& o) const { return at != o.at ? at > o.at : order > o.order; }
    bool operator<(const Wake& o) const { return o > *this; }
};

class WakeWheel {
public:
    void push(const Wake& w) {
        if (w.at <= collected_) pushLate(w);
        else if (slice(w.at) < slice(collected_) + kSlots) append(slot(w.at), w);
        else pushFar(w);
        ++size_;
    }

    // Makes everything that wakes at or before `now` available to top()/pop().
    void collect(Ticks now) {
        if (now <= collected_) return;
        // What an earlier frame left (stopped by a wake not yet allowed to run) comes first: all of
        // it was due by the last collection, before anything still on the wheel.
        if (next_ == ready_.size()) ready_.clear();
        else ready_.erase(ready_.begin(), ready_.begin() + ptrdiff_t(next_));
        next_ = 0;
        for (const Wake& w : late_) ready_.push_back(w);
        late_.clear();
        std::sort(ready_.begin(), ready_.end());
        int64_t from = slice(collected_), to = slice(now);
        if (to - from >= kSlots) {
            collected_ = now;
            rewheel();
            takeFromFar();
            std::sort(ready_.begin(), ready_.end());
            return;
        }
        // Slices follow each other in time, so sorting each slice's share sorts the whole run.
        for (int64_t s = from; s <= to; ++s) {
            size_t first = ready_.size();
            takeDue(size_t(s) & (kSlots - 1), now);
            std::sort(ready_.begin() + ptrdiff_t(first), ready_.end());
        }
        collected_ = now;
        takeFromFar();  // only into the wheel: the far heap starts beyond the wheel's reach
    }

    bool hasDue() const { return next_ < ready_.size() || !late_.empty(); }
    const Wake& top() const {
        TC_ASSERT(hasDue(), "top() is asked only while a wake is due");
        if (late_.empty()) return ready_[next_];
        if (next_ >= ready_.size()) return late_.front();
        return late_.front() < ready_[next_] ? late_.front() : ready_[next_];
    }
    void pop() {
        TC_ASSERT(hasDue() && size_ > 0, "pop() takes a due wake");
        if (!late_.empty() && (next_ >= ready_.size() || late_.front() < ready_[next_])) {
            std::pop_heap(late_.begin(), late_.end(), std::greater<Wake>());
            late_.pop_back();
        } else {
            ++next_;
        }
        --size_;
    }
    // The collected wakes still to come, in order (to fetch what they will touch ahead of time).
    std::span<const Wake> ready() const { return {ready_.data() + next_, ready_.size() - next_}; }
    size_t size() const { return size_; }

private:
    static constexpr int kSliceBits = 15;  // 5.5 ms of game time per slot: a frame takes most slots whole
    static constexpr int64_t kSlots = 2048;  // about 11 s ahead
    static int64_t slice(Ticks t) { return int64_t(t) >> kSliceBits; }
    static size_t slot(Ticks t) { return size_t(slice(t)) & size_t(kSlots - 1); }

    // A slot is a list of chunks of wakes side by side, taken from one pool that every slot shares.
    static constexpr uint32_t kChunk = 30;
    static constexpr int32_t kNone = -1;
    struct Chunk {
        Wake wakes[kChunk];
        int32_t next;
    };
    // The fill of the last chunk is kept here, so adding a wake only writes to the chunk.
    struct Slot {
        int32_t head = kNone, tail = kNone;
        uint32_t tailCount = 0;
    };
    void append(size_t s, const Wake& w) {
        TC_ASSERT(slot(w.at) == s && slice(w.at) < slice(collected_) + kSlots, "a wake sits in its slice's slot, within reach");
        Slot& sl = slots_[s];
        if (sl.tail == kNone || sl.tailCount == kChunk) {
            int32_t c = newChunk();
            if (sl.tail == kNone) sl.head = c;
            else chunks_[size_t(sl.tail)].next = c;
            sl.tail = c;
            sl.tailCount = 0;
        }
        chunks_[size_t(sl.tail)].wakes[sl.tailCount++] = w;
    }
    int32_t newChunk() {
        int32_t c = freeChunk_;
        if (c != kNone) {
            freeChunk_ = chunks_[size_t(c)].next;
        } else {
            c = int32_t(chunks_.size());
            chunks_.emplace_back();
        }
        chunks_[size_t(c)].next = kNone;
        return c;
    }
    // Takes the slot's wakes out, hands each to `fn`, and gives each chunk back once read, so
    // wakes put back into the slot reuse it.
    template <class F> void drain(size_t s, F&& fn) {
        Slot taken = slots_[s];
        slots_[s] = Slot{};
        for (int32_t c = taken.head; c != kNone;) {
            int32_t next = chunks_[size_t(c)].next;
            uint32_t n = c == taken.tail ? taken.tailCount : kChunk;
            // By index: a wake put back may grow the pool and move it.
            for (uint32_t i = 0; i < n; ++i) {
                Wake w = chunks_[size_t(c)].wakes[i];
                fn(w);
            }
            chunks_[size_t(c)].next = freeChunk_;
            freeChunk_ = c;
            c = next;
        }
    }
    // Moves the slot's wakes due by `now` to the ready run; the rest stay in the slot.
    void takeDue(size_t s, Ticks now) {
        drain(s, [&](const Wake& w) {
            if (w.at <= now) ready_.push_back(w);
            else append(s, w);
        });
    }
    // A jump longer than the wheel: every waiting wake finds its place again.
    void rewheel() {
        std::vector<Wake> all;
        for (size_t s = 0; s < size_t(kSlots); ++s) drain(s, [&](const Wake& w) { all.push_back(w); });
        for (const Wake& w : all)
            if (w.at <= collected_) ready_.push_back(w);
            else if (slice(w.at) < slice(collected_) + kSlots) append(slot(w.at), w);
            else pushFar(w);
    }
    // Slices that came into reach take their share of the far heap.
    void takeFromFar() {
        while (!far_.empty() && slice(far_.front().at) < slice(collected_) + kSlots) {
            Wake w = far_.front();
            std::pop_heap(far_.begin(), far_.end(), std::greater<Wake>());
            far_.pop_back();
            if (w.at <= collected_) ready_.push_back(w);
            else append(slot(w.at), w);
        }
    }
    void pushFar(const Wake& w) {
        far_.push_back(w);
        std::push_heap(far_.begin(), far_.end(), std::greater<Wake>());
    }
    void pushLate(const Wake& w) {
        late_.push_back(w);
        std::push_heap(late_.begin(), late_.end(), std::greater<Wake>());
    }

    Slot slots_[kSlots];
    std::vector<Chunk> chunks_;
    int32_t freeChunk_ = kNone;
    std::vector<Wake> ready_;  // collected, sorted; taken from next_ on
    size_t next_ = 0;
    std::vector<Wake> late_;  // a heap of wakes added for a time already collected
    std::vector<Wake> far_;   // a heap of wakes beyond the wheel
    Ticks collected_ = 0;
    size_t size_ = 0;
};

}  // namespace tc
