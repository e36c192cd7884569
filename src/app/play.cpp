#include <cstdio>

#include "app/commands.h"

namespace tc::app {
int runPlay(const PlayOptions&) {
    std::fprintf(stderr, "tinycare: 'play' is not built yet\n");
    return 1;
}
}  // namespace tc::app
