/*
 * Stores log lines in one process-wide list and can echo them to stderr. The echo flags affect
 * only the printing, so a muted line can still be read back through lines.
 */
#include "platform/log.h"

#include <cstdio>

namespace tc::log {
namespace {
std::vector<Line> g_lines;
bool g_echo = true;
bool g_errorsOnly = false;
constexpr size_t kMaxLines = 20000;

void write(bool err, std::string_view text) {
    // At 20000 lines the oldest 10000 go at once, so the shift isn't paid on each write.
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({err, std::string(text)});
    if (g_echo && (err || !g_errorsOnly)) std::fprintf(stderr, "%s%.*s\n", err ? "error: " : "", int(text.size()), text.data());
}
}  // namespace

void info(std::string_view text) { write(false, text); }
void error(std::string_view text) { write(true, text); }
const std::vector<Line>& lines() { return g_lines; }
void clear() { g_lines.clear(); }
void setEcho(bool on) { g_echo = on; }
void setEchoErrorsOnly(bool on) { g_errorsOnly = on; }

}  // namespace tc::log
