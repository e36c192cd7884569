#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc::minigames {

// Rises along its object's own up axis at `speed` world units per second (negative: sinks).
class coins : public Component {
public:
    TC_COMPONENT(coins)
    TC_FIELD(float, speed) = 0;
    void fixedUpdate() override;
};

}  // namespace tc::minigames
