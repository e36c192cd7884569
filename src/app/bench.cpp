#include <cstdio>

#include "app/commands.h"

namespace tc::app {
int runBench(const BenchOptions&) {
    std::fprintf(stderr, "tinycare: 'bench' is not built yet\n");
    return 1;
}
}  // namespace tc::app
