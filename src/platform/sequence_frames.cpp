// Storage for sequence coroutine frames: freed frames wait on a list per size class and are
// handed out again, so sequences started every frame do not reach the allocator. A class that
// runs dry takes a block of frames at once, each block twice the last, so a count of running
// sequences that creeps upwards reaches the allocator a handful of times, not once a frame.
#include <algorithm>
#include <new>
#include <vector>

#include "platform/sequence.h"

namespace tc {

namespace {

constexpr size_t kClass = 64;     // frames are rounded up to this
constexpr size_t kClasses = 16;  // up to 1 KB; larger frames go to the allocator

struct FreeFrame {
    FreeFrame* next;
};

// Scene code runs on one thread; the lists are that thread's.
thread_local FreeFrame* t_free[kClasses] = {};
thread_local size_t t_blockFrames[kClasses] = {};

constexpr size_t kFirstBlock = 8, kLargestBlock = 1024;

// Cuts a fresh block into frames of class c (1-based) on its free list.
void refill(size_t c) {
    size_t& n = t_blockFrames[c - 1];
    n = n == 0 ? kFirstBlock : std::min(kLargestBlock, n * 2);
    auto* block = static_cast<char*>(::operator new(n * c * kClass));
    for (size_t i = n; i-- > 0;) {
        auto* f = reinterpret_cast<FreeFrame*>(block + i * c * kClass);
        f->next = t_free[c - 1];
        t_free[c - 1] = f;
    }
}

// Under AddressSanitizer every frame goes to the allocator, so a frame used after it ended is
// reported instead of being hidden by the free lists.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

size_t classOf(size_t size) { return kPooled ? (size + kClass - 1) / kClass : 0; }

}  // namespace

void* Sequence::promise_type::operator new(size_t size) {
    size_t c = classOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    if (!t_free[c - 1]) refill(c);
    FreeFrame* f = t_free[c - 1];
    t_free[c - 1] = f->next;
    return f;
}

void Sequence::promise_type::operator delete(void* p, size_t size) {
    size_t c = classOf(size);
    if (c == 0 || c > kClasses) return ::operator delete(p);
    auto* f = static_cast<FreeFrame*>(p);
    f->next = t_free[c - 1];
    t_free[c - 1] = f;
}

}  // namespace tc
