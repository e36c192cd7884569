/*
 * Takes one off timeLeft each second while update shows it; at zero, tick reveals whitelayer,
 * hides the other controls, plays the sound and ends.
 */
#include "minigames/countdown.h"

#include <string>

#include "platform/world.h"

namespace tc::minigames {

namespace {
void show(Object* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void countdown::start() {
    // The scale belongs to the world, so an earlier value would otherwise carry over.
    world().timeScale = 1;
    startSequence(tick());
}

Sequence countdown::tick() {
    for (;;) {
        co_await wait(1.0);
        timeLeft -= 1;
        if (timeLeft <= 0) {
            show(whitelayer, true);
            for (Object* o : {coin, cointext, restart, cross, text}) show(o, false);
            if (collideraudio) collideraudio->play();
            co_return;
        }
    }
}

void countdown::update() {
    if (Countdown) Countdown->setText(std::to_string(timeLeft));
}

}  // namespace tc::minigames
