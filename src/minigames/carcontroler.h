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
    TC_FIELD(Ref<Object>, whitelayer);
    TC_FIELD(Ref<Object>, race);
    TC_FIELD(Ref<Object>, button);
    TC_FIELD(Ref<Object>, text);

    void start() override;
    TC_METHOD(Pressed)();
    TC_METHOD(NotPressed)();

private:
    void switchMotors(bool on);
};

}  // namespace tc::minigames
