#include "minigames/introAgain.h"

#include "platform/input.h"
#include "platform/world.h"

namespace tc::minigames {

void introAgain::update() {
    if (!intro) return;
    const Input& in = world().input();
    bool busy = in.touchCount() > 0 || in.pointerDown || in.anyKeyHeld() || in.getAxis("Horizontal") != 0;
    // The end panel stops game time, so a hand it caught mid-show would stand over it.
    bool over = endPanel && endPanel->activeInHierarchy();
    if (busy || over) {
        idle_ = 0;
        if (shownAgain_ && intro->activeSelf()) intro->setActive(false);
        return;
    }
    if (intro->activeSelf()) {
        idle_ = 0;
        return;
    }
    shownAgain_ = false;
    idle_ += world().deltaTime();
    if (idle_ < idleSeconds) return;
    idle_ = 0;
    shownAgain_ = true;
    intro->setActive(true);
}

}  // namespace tc::minigames
