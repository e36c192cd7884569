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
    void push(const Wake& w) {
        if (w.at <= collected_) pushDue(w);
        else if (slice(w.at) < slice(collected_) + kSlots) wheel_[slot(w.at)].push_back(w);
        else far_.push(w);
        ++size_;
    }
    // Makes everything that wakes at or before `now` available to top()/pop().
    void collect(Ticks now) {
        if (now <= collected_) return;
        int64_t from = slice(collected_), to = slice(now);
        int64_t last = to - from >= kSlots ? from + kSlots - 1 : to;
        for (int64_t s = from; s <= last; ++s) {
            auto& bucket = wheel_[size_t(s) & (kSlots - 1)];
            size_t keep = 0;
            for (size_t i = 0; i < bucket.size(); ++i)
                if (bucket[i].at <= now) pushDue(bucket[i]);
                else bucket[keep++] = bucket[i];
            bucket.resize(keep);
        }
        collected_ = now;
        // Slices that came into reach take their share of the far heap.
        while (!far_.empty() && slice(far_.top().at) < slice(collected_) + kSlots) {
            Wake w = far_.top();
            far_.pop();
            if (w.at <= collected_) pushDue(w);
            else wheel_[slot(w.at)].push_back(w);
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
    void rewheel() {
        for (auto& bucket : wheel_) {
            size_t keep = 0;
            for (size_t i = 0; i < bucket.size(); ++i)
                if (bucket[i].at <= collected_) pushDue(bucket[i]);
                else if (slice(bucket[i].at) >= slice(collected_) + kSlots) far_.push(bucket[i]);
                else bucket[keep++] = bucket[i];
            bucket.resize(keep);
        }
    }

    void pushDue(const Wake& w) {
        due_.push_back(w);
        std::push_heap(due_.begin(), due_.end(), std::greater<Wake>());
    }

    std::vector<Wake> due_;  // a heap, earliest first
    std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>> far_;
    std::vector<Wake> wheel_[kSlots];
    Ticks collected_ = 0;
    size_t size_ = 0;
};

}  // namespace tc
