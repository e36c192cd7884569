/*
 * Works out a motor speed each physics step from the keyboard, slope and brake, then hands it to
 * the wheel joints. fixedUpdate changes the speed inside motorBack, and driveWheels copies it out
 * while a key is held. Forward is negative, so clamps run from maxFwdSpeed up to maxBwdSpeed.
 */
#include "minigames/WheelJointCarMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc::minigames {

void WheelJointCarMovement::start() {
    log::info("true");
    rigid2D = object().get<Rigidbody2D>();
    if (rigid2D && centerOfMass) rigid2D->setCenterOfMass(centerOfMass->localPosition.xy());
    wheelJoints.clear();
    for (auto& c : object().components())
        if (auto* joint = dynamic_cast<WheelJoint2D*>(c.get()); joint && joint->alive()) wheelJoints.push_back(joint);
    if (!wheelJoints.empty()) motorBack = wheelJoints.front()->motor;
}

void WheelJointCarMovement::fixedUpdate() {
    Input& input = world().input();
    const float dt = world().fixedDeltaTime();

    torqueDir = input.getAxis("Horizontal");
    if (torqueDir != 0 && rigid2D) rigid2D->addTorque(torqueDir * kTorquePerInput);

    float a = std::fmod(object().localRotation, 360.0f);
    if (a < 0) a += 360;
    // Folds the angle into -180 to 180: 350 becomes -10.
    slope = a < 180 ? a : a - 360;

    dir = input.getAxis("Horizontal");
    const float S = gravity * std::sin(slope * kDegToRad) * kSlopeWeight;
    float& v = motorBack.motorSpeed;
    if (dir != 0) {
        v = std::clamp(v - dt * (dir * accelerationRate + S), maxFwdSpeed, maxBwdSpeed);
    } else if (v < 0 || (v == 0 && slope < 0)) {
        // Clamping at 0 keeps coasting from reversing the car. With the defaults, a slope of -10
        // makes S about 136, which outweighs the drag of 100, so the car gains forward speed.
        v = std::clamp(v - dt * (decelerationRate + S), maxFwdSpeed, 0.0f);
    } else if (v > 0 || (v == 0 && slope > 0)) {
        v = std::clamp(v - dt * (S - decelerationRate), 0.0f, maxBwdSpeed);
    }
    const bool braking = input.getKey("Space");
    if (braking && v > 0) v = std::clamp(v - brakeSpeed * dt, 0.0f, maxBwdSpeed);
    else if (braking && v < 0) v = std::clamp(v + brakeSpeed * dt, maxFwdSpeed, 0.0f);

    driveWheels(dir != 0 || braking);
}

// The first call after release still passes the test below, and that one pass switches the motors
// off.
void WheelJointCarMovement::driveWheels(bool keysHeld) {
    if (!keysHeld && !drivingByKeys_) return;  // the touch pedals have the wheels
    for (WheelJoint2D* joint : wheelJoints) {
        if (!joint) continue;
        if (keysHeld) {
            // Starts from the joint's own motor so that its other settings survive.
            JointMotor2D m = joint->motor;
            m.motorSpeed = motorBack.motorSpeed;
            joint->setMotor(m);
        }
        joint->setUseMotor(keysHeld);
    }
    drivingByKeys_ = keysHeld;
}

}  // namespace tc::minigames
