#pragma once
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// The car game's view: keeps the car at 20 % of the view's width and half its height.
// Its pedal handlers set the car's first wheel motor.
class smoothfollow2d : public Component {
public:
    Vec3 velocity;
    Ref<Object> target;
    float speed = 0;
    Ref<Object> car;
    Ref<WheelJoint2D> car1;
    Ref<WheelJoint2D> wheel1;
    JointMotor2D jointMotor;
    Vec3 startPos;
    float s = 0;
    bool isPressed = false;
    Ref<Object> brake;
    Ref<Object> button2;

    static constexpr float kPressedMotorSpeed = 700;      // degrees per second
    static constexpr float kNotPressedMotorSpeed = -2000;

    void update() override;
    void Pressed();
    void NotPressed();

private:
    void setCarMotorSpeed(float motorSpeed);
};

// A critically damped step from `current` towards `target`; `velocity` carries over between calls.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt);

}  // namespace tc::minigames
