#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tc::log {

struct Line {
    bool error = false;
    std::string text;
};

void info(std::string_view text);
void error(std::string_view text);
// Lines written since the last clear; play scripts and tests read them.
const std::vector<Line>& lines();
void clear();
// Whether lines are echoed to stderr as they are written (on by default).
void setEcho(bool on);
// Echo only error lines (the window: the game's trace lines would flood a terminal).
void setEchoErrorsOnly(bool on);

}  // namespace tc::log
