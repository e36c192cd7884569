/*
 * Ends the run when this object hits something tagged "valley": the sound plays and the text goes
 * at once, then a delayed call shows the end layer.
 */
#include "minigames/gameover.h"

#include "platform/log.h"
#include "platform/world.h"

namespace tc::minigames {

namespace {
void hide(Object* o) {
    if (o) o->setActive(false);
}
}  // namespace

void gameover::onCollisionEnter(const Collision2D& c) {
    log::info("collider");
    if (!c.other || c.other->tag != "valley") return;
    if (collideraudio) collideraudio->play();
    hide(Text);
    invoke([this] { whitelayergetactive(); }, 2.0f);
}

void gameover::whitelayergetactive() {
    if (whitelayer) whitelayer->setActive(true);
    // `hide` skips references that are not set.
    for (Object* o : {Coin, CoinText, restart, cross, Text}) hide(o);
    if (collideraudio) collideraudio->stop();
}

}  // namespace tc::minigames
