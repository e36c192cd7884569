#pragma once
#include "platform/object.h"
#include "platform/world.h"

namespace tc::minigames {

// Removes a taken pickup: off at once, so a second contact in the same frame cannot pay again,
// and destroyed at the end of the frame.
inline void takePickup(Object& pickup) {
    pickup.setActive(false);
    pickup.world().destroy(&pickup);
}

}  // namespace tc::minigames
