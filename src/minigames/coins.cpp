/*
 * Moves the object along its up axis each physics step.
 */
#include "minigames/coins.h"

#include <cmath>

#include "platform/world.h"

namespace tc::minigames {

void coins::fixedUpdate() {
    float r = object().rotation() * kDegToRad;
    // Rotation 0 gives (0, 1); 90 gives (-1, 0).
    Vec3 up{-std::sin(r), std::cos(r), 0};
    object().setPosition(object().position() + up * (speed * world().fixedDeltaTime()));
}

}  // namespace tc::minigames
