/*
 * Stops the world's clock while enabled, and on disable restores scale 1 only if it had stopped
 * it.
 */
#include "minigames/pauseBehind.h"

#include "platform/world.h"

namespace tc::minigames {

void pauseBehind::onEnable() {
    world().timeScale = 0;
    pausing_ = true;
}

void pauseBehind::onDisable() {
    if (!pausing_) return;
    pausing_ = false;
    world().timeScale = 1;
}

}  // namespace tc::minigames
