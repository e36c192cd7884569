/*
 * Adds a point for each "coin" trigger, shows the total every frame, and ends the run through
 * onhome or onrestart.
 */
#include "minigames/car.h"

#include <string>

#include "minigames/frame.h"
#include "minigames/pickup.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc::minigames {

void car::onTriggerEnter(Collider2D& other) {
    // A collider that is already disabled pays nothing.
    if (!other.isActiveAndEnabled() || other.object().tag != "coin") return;
    if (auto* source = object().get<AudioSource>()) source->playOneShot(coinsSound);
    log::info("Yes");
    takePickup(other.object());
    points += 1;
}

void car::update() {
    if (totalCoins) totalCoins->setText(std::to_string(points));
    if (backKeyPressed(world())) onhome();
}

void car::onhome() {
    if (finished_) return;
    // Set before leaving, so a second press or the back key cannot end the run twice.
    finished_ = true;
    leaveMiniGame(world(), points, kCarLeave, kSharedCopyName);
}

void car::onrestart() {
    if (finished_) return;
    finished_ = true;
    launchMiniGame(kCarIndex);
    destroyRunningCopy(world());
    bankCoins(world(), points);
}

}  // namespace tc::minigames
