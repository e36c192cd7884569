#include <cstdio>

#include "app/commands.h"

namespace tc::app {
int runCheck(const Options&, const std::string&) {
    std::fprintf(stderr, "tinycare: 'check' is not built yet\n");
    return 1;
}
}  // namespace tc::app
