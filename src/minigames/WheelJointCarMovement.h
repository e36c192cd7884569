#pragma once
#include <vector>

#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// The car's keyboard drive model: the "Horizontal" axis accelerates (forward is negative motor
// speed), coasting and the slope pull the speed back, Space brakes. While a key is held the speed
// drives the car's wheel motors; letting go leaves the wheels rolling freely.
class WheelJointCarMovement : public Component {
public:
    float movement = 0;
    float speed = 1500;
    float rotation = 0;
    bool isPressed = false;
    std::vector<Ref<WheelJoint2D>> wheelJoints;
    Ref<Object> centerOfMass;
    JointMotor2D motorBack;
    float dir = 0;
    float torqueDir = 0;
    float maxFwdSpeed = -5000;
    float maxBwdSpeed = 2000;
    float accelerationRate = 500;
    float decelerationRate = -100;
    float brakeSpeed = 2500;
    float gravity = 9.81f;
    float slope = 0;
    Ref<Object> rearWheel;
    Ref<Object> frontWheel;
    Ref<Rigidbody2D> rigid2D;

    static constexpr float kTorquePerInput = 9.424778f;  // 3π
    static constexpr float kSlopeWeight = -80;

    void start() override;
    void fixedUpdate() override;
    void NotPressed() {}

private:
    void driveWheels(bool keysHeld);
    bool drivingByKeys_ = false;
};

}  // namespace tc::minigames
