// Commands not built yet.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/commands.h"

namespace tc::app {
// A folder given by the caller is passed back unchanged, with no check that it exists. Empty text
// selects TINYCARE_CONTENT_DIR, a macro that must be defined for this build and convertible to
// std::string.
std::string resolveContentDir(const std::string& o) { return o.empty() ? std::string(TINYCARE_CONTENT_DIR) : o; }
int runWindow(const WindowOptions&) { std::fprintf(stderr, "tinycare: the window is not built yet\n"); return 1; }
int runPlay(const PlayOptions&) { std::fprintf(stderr, "tinycare: play is not built yet\n"); return 1; }
int runCheck(const Options&, const std::string&) { std::fprintf(stderr, "tinycare: check is not built yet\n"); return 1; }
int runBench(const BenchOptions&) { std::fprintf(stderr, "tinycare: bench is not built yet\n"); return 1; }
}  // namespace tc::app
