#pragma once
#include "platform/object.h"

namespace tc::minigames {

// A cloud that swings between x = -6 and x = 6.
class elevatorlifts : public Component {
public:
    bool moveRight = true;
    float moveSpeed = 2;

    static constexpr float kTurnX = 6;

    void update() override;
};

}  // namespace tc::minigames
