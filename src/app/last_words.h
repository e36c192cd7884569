// Last words: a short text written out if the process dies of a fatal signal or a sanitizer
// report, so a recording or a monkey run still says where it was.
#pragma once
#include <string_view>

namespace tc::app::lastwords {

// What to write to `fd` on such a death (replaces the text before; at most 1000 bytes kept).
void set(int fd, std::string_view text);
// Nothing to say any more.
void clear();

}  // namespace tc::app::lastwords
