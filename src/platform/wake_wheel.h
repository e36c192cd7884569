#pragma once
// When sequences and delayed calls wake: a timing wheel of short time slices for the next few
// seconds, a heap for anything later, and a small heap of what is due now. Adding a wake and
// taking the due ones cost the same whether ten or a hundred thousand runs are waiting.
//
// Due wakes come out in wake-time order, ties by their order key (start order); a wake that may
// not run before a given frame stops the frame's run where it stands, as it would at the top of
// one heap holding everything.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <queue>
#include <vector>

#include "platform/time.h"

namespace tc {

struct Wake {
    Ticks at;
    int64_t minFrame;
    uint64_t order;
    uint64_t runId;
    bool operator>(const Wake& o) const { return at != o.at ? at > o.at : order > o.order; }
};

class WakeWheel {
public:
    WakeWheel() { std::fill(std::begin(heads_), std::end(heads_), -1); }
    void push(const Wake& w) {
        if (w.at <= collected_) pushDue(w);
        else if (slice(w.at) < slice(collected_) + kSlots) link(slot(w.at), w);
        else far_.push(w);
        ++size_;
    }
    // Makes everything that wakes at or before `now` available to top()/pop().
    void collect(Ticks now) {
        if (now <= collected_) return;
        int64_t from = slice(collected_), to = slice(now);
        int64_t last = to - from >= kSlots ? from + kSlots - 1 : to;
        for (int64_t s = from; s <= last; ++s) takeDue(size_t(s) & (kSlots - 1), now);
        collected_ = now;
        // Slices that came into reach take their share of the far heap.
        while (!far_.empty() && slice(far_.top().at) < slice(collected_) + kSlots) {
            Wake w = far_.top();
            far_.pop();
            if (w.at <= collected_) pushDue(w);
            else link(slot(w.at), w);
        }
        // A jump longer than the wheel leaves later entries of skipped slices behind.
        if (to - from >= kSlots) rewheel();
    }
    bool hasDue() const { return !due_.empty(); }
    const Wake& top() const { return due_.front(); }
    void pop() {
        std::pop_heap(due_.begin(), due_.end(), std::greater<Wake>());
        due_.pop_back();
        --size_;
    }
    // The due wakes in no particular order (to fetch what they will touch ahead of time).
    const std::vector<Wake>& due() const { return due_; }
    size_t size() const { return size_; }

private:
    static constexpr int kSliceBits = 17;  // 21.8 ms of game time per slot
    static constexpr int64_t kSlots = 512;  // about 11 s ahead
    static int64_t slice(Ticks t) { return int64_t(t) >> kSliceBits; }
    static size_t slot(Ticks t) { return size_t(slice(t)) & size_t(kSlots - 1); }
    // Each slot is a list threaded through one pool of nodes, so no slot owns storage of its own.
    struct Node {
        Wake wake;
        int32_t next;
    };
    void link(size_t s, const Wake& w) {
        int32_t n;
        if (freeNode_ >= 0) {
            n = freeNode_;
            freeNode_ = nodes_[size_t(n)].next;
        } else {
            n = int32_t(nodes_.size());
            nodes_.push_back({});
        }
        nodes_[size_t(n)] = {w, heads_[s]};
        heads_[s] = n;
    }
    // Moves the slot's wakes due by `now` to the due heap (and, after a long jump, those out of
    // the wheel's reach to the far heap).
    void takeDue(size_t s, Ticks now) {
        int32_t* at = &heads_[s];
        while (*at >= 0) {
            int32_t n = *at;
            const Wake& w = nodes_[size_t(n)].wake;
            bool due = w.at <= now, far = !due && slice(w.at) >= slice(now) + kSlots;
            if (!due && !far) {
                at = &nodes_[size_t(n)].next;
                continue;
            }
            if (due) pushDue(w);
            else far_.push(w);
            *at = nodes_[size_t(n)].next;
            nodes_[size_t(n)].next = freeNode_;
            freeNode_ = n;
        }
    }
    void rewheel() {
        for (size_t s = 0; s < size_t(kSlots); ++s) takeDue(s, collected_);
    }

    void pushDue(const Wake& w) {
        due_.push_back(w);
        std::push_heap(due_.begin(), due_.end(), std::greater<Wake>());
    }

    std::vector<Wake> due_;  // a heap, earliest first
    std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>> far_;
    std::vector<Node> nodes_;
    int32_t freeNode_ = -1;
    int32_t heads_[kSlots];  // first node of each slot, -1 when empty
    Ticks collected_ = 0;
    size_t size_ = 0;
};

}  // namespace tc
