/*
 * Registers the platform types before the game's own groups; a static flag makes later calls
 * return at once.
 */
#include "game/register.h"

#include "platform/registry.h"

namespace tc {

void registerAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerPlatformTypes();
    registerCoreTypes();
    registerFlowTypes();
    registerCareTypes();
    registerActivityTypes();
    registerMiniGameTypes();
}

}  // namespace tc
