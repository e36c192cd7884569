// Play scripts as `tinycare play` reads and runs them, line by line, against the game's content.
// The script stands in the runner's own folder, so `open ui.json` finds the runner's scenes.
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script.h"
#include "platform/log.h"

using namespace tc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    log::setEcho(false);
    app::PlayOptions o;
    o.frameBudget = 600;  // ten seconds of game time: a `wait 3600` is read, not waited out
    app::PlaySession session(o, std::string(TINYCARE_TEST_DIR) + "/play/runner/fuzz.play");
    if (!session.start()) return 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    int number = 0;
    while (std::getline(in, line) && number < 200) session.line(++number, line);
    log::clear();
    return 0;
}
