#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace tc {

void assertFailed(const char* file, int line, const char* condition, const char* what) {
    // Straight to stderr: the log may be the thing that is broken, and the process ends here.
    std::fprintf(stderr, "%s:%d: invariant broken: %s (%s)\n", file, line, what, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tc
