/*
 * Keeps one process-wide set of kind and name pairs, where repeats collapse into one entry and
 * switching recording off clears nothing.
 */
#include "platform/coverage.h"

namespace tc::coverage {

namespace {
bool on = false;
std::set<Hit>& all() {
    static std::set<Hit> h;
    return h;
}
}  // namespace

void setRecording(bool r) { on = r; }
bool recording() { return on; }
void hit(const std::string& kind, const std::string& name) {
    if (on) all().emplace(kind, name);
}
const std::set<Hit>& hits() { return all(); }
void clear() { all().clear(); }

}  // namespace tc::coverage
