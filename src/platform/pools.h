#pragma once
// Storage kept from frame to frame, laid out so that a step reads it without chasing pointers.
//
// InlineList keeps its first N elements in place and spills to the heap past them: most colliders
// sit in one grid cell, have one shape and touch one or two things, so their lists allocate nothing
// and live in the record's own cache lines. RecordPool hands out records of one kind from chunks
// of many, so the records a step walks lie side by side and keep their addresses. takeSlot reuses
// the slots of a vector through a free list threaded through them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tc {

template <class T, size_t N> class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList& o) { *this = o; }
    InlineList& operator=(const InlineList& o) {
        if (this == &o) return *this;
        count_ = o.count_;
        std::copy(o.kept_, o.kept_ + N, kept_);
        heap_ = o.heap_ ? std::make_unique<std::vector<T>>(*o.heap_) : nullptr;
        return *this;
    }
    InlineList(InlineList&&) noexcept = default;
    InlineList& operator=(InlineList&&) noexcept = default;

    T* begin() { return heap_ ? heap_->data() : kept_; }
    T* end() { return begin() + count_; }
    const T* begin() const { return heap_ ? heap_->data() : kept_; }
    const T* end() const { return begin() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T& operator[](size_t i) { return begin()[i]; }
    const T& operator[](size_t i) const { return begin()[i]; }

    void push_back(const T& v) {
        if (!heap_ && count_ == N) heap_ = std::make_unique<std::vector<T>>(kept_, kept_ + N);
        if (heap_) heap_->push_back(v);
        else kept_[count_] = v;
        ++count_;
    }
    // Keeps the order of the rest.
    void erase(size_t i) {
        T* d = begin();
        std::copy(d + i + 1, d + count_, d + i);
        dropLast();
    }
    // Fills the gap with the last element.
    void swapErase(size_t i) {
        T* d = begin();
        d[i] = d[count_ - 1];
        dropLast();
    }
    template <class Pred> void eraseIf(Pred pred) {
        T* d = begin();
        size_t kept = size_t(std::remove_if(d, d + count_, pred) - d);
        while (count_ > kept) dropLast();
    }
    void eraseValue(const T& v) {
        eraseIf([&](const T& x) { return x == v; });
    }
    void clear() {
        count_ = 0;
        if (heap_) heap_->clear();  // keeps its storage, and the list stays spilled
    }
    // The N places kept in the list itself, for readers that want the elements without a check
    // per element: they are there only while the list has not spilled.
    static constexpr size_t kKept = N;
    bool spilled() const { return heap_ != nullptr; }
    const T* keptPlaces() const { return kept_; }

private:
    void dropLast() {
        --count_;
        if (heap_) heap_->pop_back();
    }
    // The count and the spill pointer first: begin() and size() read one line wherever the list is.
    uint32_t count_ = 0;
    std::unique_ptr<std::vector<T>> heap_;  // past N: all elements, here
    T kept_[N]{};
};

template <class T> class RecordPool {
public:
    T* make() {
        if (free_.empty()) grow();
        T* p = free_.back();
        free_.pop_back();
        return p;
    }
    void release(T* p) {
        *p = T{};
        free_.push_back(p);
    }

private:
    static constexpr size_t kChunk = 64;
    void grow() {
        auto chunk = std::make_unique<T[]>(kChunk);
        for (size_t i = kChunk; i-- > 0;) free_.push_back(&chunk[i]);  // the chunk's first record goes out first
        chunks_.push_back(std::move(chunk));
    }
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> free_;
};

// The index of a free slot of `slots`: the head of the free list (`next(slot)` leads on), else a
// new slot at the end.
template <class Slots, class Next> int32_t takeSlot(Slots& slots, int32_t& freeHead, Next next) {
    if (freeHead < 0) {
        slots.emplace_back();
        return int32_t(slots.size() - 1);
    }
    int32_t n = freeHead;
    freeHead = next(slots[size_t(n)]);
    return n;
}

}  // namespace tc
