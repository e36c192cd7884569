#pragma once
#include "platform/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/time.h"

namespace tc {

class SequenceScheduler;

// A timed sequence: a coroutine that waits in game time between its steps.
//   Sequence feed() { show(a); co_await wait(3); hide(a); }
// Start it with Component::startSequence; it runs at once up to its first wait.
class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        uint64_t runId = 0;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a pool of their own, so starting a sequence in a steady
        // frame allocates nothing.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

// Awaitable pause; wakes on the first frame whose game time has reached now + duration
// (and never in the frame that started the wait).
struct WaitFor {
    Ticks duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitFor wait(double seconds) { return WaitFor{secondsToTicks(seconds)}; }
inline WaitFor nextFrame() { return WaitFor{0}; }

}  // namespace tc
