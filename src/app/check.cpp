#include <cstdio>

#include "app/commands.h"
#include "game/register.h"
#include "platform/content/content.h"

namespace tc::app {

// Prints one line per problem in the content folder; exit 2 when there is any.
int runCheck(const Options& o, const std::string& dir) {
    registerAllTypes();
    ContentLibrary lib;
    std::vector<ContentError> errors;
    const std::string folder = dir.empty() ? resolveContentDir(o.contentDir) : dir;
    if (lib.open(folder, errors)) errors = lib.checkAll();
    for (auto& e : errors) std::printf("%s\n", e.text().c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "%zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s", folder.c_str());
        return 2;
    }
    std::fprintf(stderr, "%s: no errors\n", folder.c_str());
    return 0;
}

}  // namespace tc::app
