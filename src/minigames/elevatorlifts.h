#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc::minigames {

// A cloud that swings between x = -6 and x = 6.
class elevatorlifts : public Component {
public:
    TC_COMPONENT(elevatorlifts)
    TC_FIELD(bool, moveRight) = true;
    TC_FIELD(float, moveSpeed) = 2;

    static constexpr float kTurnX = 6;

    void update() override;
};

}  // namespace tc::minigames
