#include "app/last_words.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define TC_SANITIZED 1
#endif

namespace tc::app::lastwords {

namespace {

// Two buffers: the one being filled is never the one a dying process reads.
struct Text {
    char bytes[1000];
    size_t size = 0;
};
Text texts[2];
std::atomic<int> current{-1};  // -1: nothing to say
std::atomic<int> target{-1};

void speak() {
    int i = current.exchange(-1);
    int fd = target.load();
    if (i < 0 || fd < 0) return;
    const Text& t = texts[i];
    for (size_t done = 0; done < t.size;) {
        ssize_t n = ::write(fd, t.bytes + done, t.size - done);
        if (n <= 0) break;
        done += size_t(n);
    }
}

void onFatalSignal(int sig) {
    speak();
    ::raise(sig);  // the handler was reset: die of the signal as we would have
}

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
#ifdef TC_SANITIZED
    // The sanitizers report faults themselves and then call us; only an abort is ours to catch.
    __sanitizer_set_death_callback(speak);
    const int signals[] = {SIGABRT};
#else
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
    for (int s : signals) ::sigaction(s, &sa, nullptr);
}

}  // namespace

void set(int fd, std::string_view text) {
    install();
    int next = current.load() == 0 ? 1 : 0;
    Text& t = texts[next];
    t.size = std::min(text.size(), sizeof t.bytes);
    std::memcpy(t.bytes, text.data(), t.size);
    target = fd;
    current = next;
}

void clear() { current = -1; }

}  // namespace tc::app::lastwords
