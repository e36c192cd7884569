#pragma once
#include "platform/custom_fields.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// The car game's view: keeps the car at 20 % of the view's width and half its height.
// Its pedal handlers set the car's first wheel motor.
class smoothfollow2d : public Component {
public:
    TC_COMPONENT(smoothfollow2d)
    TC_FIELD(Vec3, velocity);
    TC_FIELD(Ref<Object>, target);
    TC_FIELD(float, speed) = 0;
    TC_FIELD(Ref<Object>, car);
    TC_FIELDS(Ref<WheelJoint2D>, car1, wheel1);
    TC_CUSTOM_FIELD(JointMotor2D, jointMotor, readJointMotor);
    TC_FIELD(Vec3, startPos);
    TC_FIELD(float, s) = 0;
    TC_FIELD(bool, isPressed) = false;
    TC_FIELDS(Ref<Object>, brake, button2);

    static constexpr float kPressedMotorSpeed = 700;      // degrees per second
    static constexpr float kNotPressedMotorSpeed = -2000;

    void update() override;
    TC_METHODS(Pressed, NotPressed);

private:
    void setCarMotorSpeed(float motorSpeed);
};

// A critically damped step from `current` towards `target`; `velocity` carries over between calls.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

}  // namespace tc::minigames
