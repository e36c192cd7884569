/*
 * Turns round once past a limit, then moves by speed times frame time: 2 units/s over 0.5 s is 1.
 */
#include "minigames/elevatorlifts.h"

#include "platform/world.h"

namespace tc::minigames {

void elevatorlifts::update() {
    Vec3 p = object().position();
    if (p.x > kTurnX) moveRight = false;
    if (p.x < -kTurnX) moveRight = true;
    float dx = moveSpeed * world().deltaTime() * (moveRight ? 1.0f : -1.0f);
    object().setPosition({p.x + dx, p.y, 0});
}

}  // namespace tc::minigames
