#pragma once
#include "platform/fields.h"
#include "platform/object.h"

namespace tc::minigames {

// The car's pedal switch: every wheel motor of the car off at start, on while driving.
class carcontroler : public Component {
public:
    TC_COMPONENT(carcontroler)
    TC_FIELD(bool, isPressed) = false;
    TC_FIELD(float, motorspeed) = 0;
    TC_FIELDS(Ref<Object>, whitelayer, race, button, text);

    void start() override;
    TC_METHODS(Pressed, NotPressed);

private:
    void switchMotors(bool on);
};

}  // namespace tc::minigames
