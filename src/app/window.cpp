#include <cstdio>

#include "app/commands.h"

namespace tc::app {
int runWindow(const WindowOptions&) {
    std::fprintf(stderr, "tinycare: 'window' is not built yet\n");
    return 1;
}
}  // namespace tc::app
