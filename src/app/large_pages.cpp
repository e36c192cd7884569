#include "app/large_pages.h"

#include <cstdlib>  // before the checks below: it says whether the C library is glibc
#include <cstring>
#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>

#include <fstream>
#include <string>
#endif

namespace tc::app {

namespace {
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb=1";
}  // namespace

// A frame reads objects, components and records spread over the whole heap; on 4 KB pages a big
// scene needs more address translations than the processor keeps, and each miss is a walk through
// the page tables. glibc's allocator asks for 2 MB pages when told so at start-up, through its
// tunables: where the system gives large pages only on request, the program starts itself once
// more with that set. A GLIBC_TUNABLES set by whoever started us is left as it is.
void preferLargePages(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    if (!argv || !argv[0] || std::getenv("GLIBC_TUNABLES")) return;
    std::ifstream policy("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    if (!std::getline(policy, line) || line.find("[madvise]") == std::string::npos) return;
    if (setenv("GLIBC_TUNABLES", kHugeHeap, 0) != 0) return;
    execv("/proc/self/exe", argv);
    unsetenv("GLIBC_TUNABLES");  // could not start again: go on as we are
#else
    (void)argv;
#endif
}

bool largePagesAsked() {
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return tunables && std::strstr(tunables, kHugeHeap);
}

}  // namespace tc::app
