#include "activities/roomCleaner.h"

#include "activities/scene_steps.h"
#include "platform/animator.h"

namespace tc {

using namespace steps;

// The last rule keeps the icon active, so pressing it turns off its image instead.
void roomCleaner::onClick() {
    show(popUp);
    disable<Image>(remoteIcon);
}

// The rules do not wait for one another: the stages follow because each tool stays hidden
// until the stage before it is done. Only the first rule acts once.
void roomCleaner::update() {
    if (allInactive({dirt1, dirt2, dirt3, dirt4, cloth1, cloth2, cloth3, cloth4}) && Done) {
        enable<Animator>(dustbin);
        enable<Animator>(basket);
        show(waterCleaner);
        Done = false;
    }
    if (allInactive({water, water1})) {
        show(webCleaner);
        enable<Animator>(childOf(waterCleaner, 0));
    }
    if (allInactive({web1, web2, web3})) {
        enable<Animator>(childOf(webCleaner, 0));
        show(dustCleaner);
    }
    if (!active(dust)) {
        enable<Animator>(childOf(dustCleaner, 0));
        show(remoteIcon);
    }
}

}  // namespace tc
