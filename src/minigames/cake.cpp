#include "minigames/cake.h"

#include <utility>

#include "minigames/frame.h"
#include "minigames/jumping.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::minigames {

void cake::start() {
    // A stand of an earlier run is gone with its copy; a landing before this run's first stand stops nothing.
    temp = nullptr;
    startSequence(spawnStands());
}

void cake::onDestroy() {
    // Its stands go with it; the process-wide reference must not outlive them.
    if (Object* newest = temp.peek(); newest && (!folder || newest->isDescendantOf(folder))) temp = nullptr;
}

Sequence cake::spawnStands() {
    while (!jumping::playerdie) {
        co_await wait(3.0);
        spawnStand();
    }
}

void cake::spawnStand() {
    if (!cakeprefub) return;
    Object* stand = world().instantiate(*cakeprefub, {0, CakeYAxix, 0}, object().rotation());
    temp = stand;
    stand->setParent(folder, true);
    if (Object* first = stand->child(0))
        if (auto* look = first->getInChildren<SpriteRenderer>(true)) look->sortingOrder = order;
    CakeYAxix += 0.5f;
    order += 1;
}

void cake::update() {
    if (backKeyPressed(world())) home();
}

void cake::home() {
    if (!std::exchange(finished_, true)) leaveMiniGame(world(), jumping::coinscounter, kCakeStandLeave, kCakeStandCopyName);
}

void cake::reply() {
    if (std::exchange(finished_, true)) return;
    launchMiniGame(kCakeStandIndex);
    destroyRunningCopy(world());
    bankCoins(world(), jumping::coinscounter);
}

}  // namespace tc::minigames
