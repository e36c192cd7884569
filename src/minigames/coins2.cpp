/*
 * Pays when "baby1" touches the coin, then draws it to coinBar until it is destroyed. coinCollide
 * blocks a second payment and starts the flight in update.
 */
#include "minigames/coins2.h"

#include "minigames/frame.h"
#include "minigames/jumping2.h"
#include "platform/world.h"

namespace tc::minigames {

// Replaces any step set in content.
void coins2::start() { step = 0.1f; }

void coins2::onTriggerEnter(Collider2D& other) {
    // A coin on its way to the bar has been paid for already.
    if (coinCollide || other.object().name != "baby1") return;
    jumping2::coinsCounter += kCoinValue;
    if (coinsound) coinsound->play();
    coinCollide = true;
    if (object().name == "coinsbonus") {
        jumping2::coinsCounter += kBonusExtra;
        if (coinsound) coinsound->play();
    }
}

void coins2::update() {
    if (!coinCollide) return;
    // Covers a tenth of the remaining gap each frame: 10 becomes 9, then 8.1.
    if (coinBar) object().setPosition(lerp(object().position(), coinBar->position(), step));
    if (!removalScheduled_) invoke([this] { destroy(); }, 1.0f);
    removalScheduled_ = true;
}

void coins2::destroy() { world().destroy(&object()); }

}  // namespace tc::minigames
