#pragma once
#include <vector>

#include "platform/custom_fields.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"

namespace tc::minigames {

// The car's keyboard drive model: the "Horizontal" axis accelerates (forward is negative motor
// speed), coasting and the slope pull the speed back, Space brakes. While a key is held the speed
// drives the car's wheel motors; letting go leaves the wheels rolling freely.
class WheelJointCarMovement : public Component {
public:
    TC_COMPONENT(WheelJointCarMovement)
    TC_FIELD(float, movement) = 0;
    TC_FIELD(float, speed) = 1500;
    TC_FIELD(float, rotation) = 0;
    TC_FIELD(bool, isPressed) = false;
    TC_FIELD(std::vector<Ref<WheelJoint2D>>, wheelJoints);
    TC_FIELD(Ref<Object>, centerOfMass);
    TC_CUSTOM_FIELD(JointMotor2D, motorBack, readJointMotor);
    TC_FIELDS(float, dir, torqueDir);
    TC_FIELD(float, maxFwdSpeed) = -5000;
    TC_FIELD(float, maxBwdSpeed) = 2000;
    TC_FIELD(float, accelerationRate) = 500;
    TC_FIELD(float, decelerationRate) = -100;
    TC_FIELD(float, brakeSpeed) = 2500;
    TC_FIELD(float, gravity) = 9.81f;
    TC_FIELD(float, slope) = 0;
    TC_FIELDS(Ref<Object>, rearWheel, frontWheel);
    TC_FIELD(Ref<Rigidbody2D>, rigid2D);

    static constexpr float kTorquePerInput = 9.424778f;  // 3π
    static constexpr float kSlopeWeight = -80;

    void start() override;
    void fixedUpdate() override;
    TC_METHOD(NotPressed)() {}

private:
    void driveWheels(bool keysHeld);
    bool drivingByKeys_ = false;
};

}  // namespace tc::minigames
