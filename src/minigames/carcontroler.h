#pragma once
#include "platform/object.h"

namespace tc::minigames {

// The car's pedal switch: every wheel motor of the car off at start, on while driving.
class carcontroler : public Component {
public:
    bool isPressed = false;
    float motorspeed = 0;
    Ref<Object> whitelayer;
    Ref<Object> race;
    Ref<Object> button;
    Ref<Object> text;

    void start() override;
    void Pressed();
    void NotPressed();

private:
    void switchMotors(bool on);
};

}  // namespace tc::minigames
