/*
 * Picks the content folder: a non-empty override wins over the compiled-in TINYCARE_CONTENT_DIR.
 */
#include "app/commands.h"

namespace tc::app {
std::string resolveContentDir(const std::string& o) { return o.empty() ? std::string(TINYCARE_CONTENT_DIR) : o; }
}  // namespace tc::app
