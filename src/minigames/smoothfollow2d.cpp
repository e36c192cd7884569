#include "minigames/smoothfollow2d.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc::minigames {

namespace {
// smoothDamp is a critically damped spring. Its stiffness omega = kStiffnessTimesSmoothTime /
// smoothTime brings it close to the goal in about smoothTime seconds without overshoot.
constexpr float kStiffnessTimesSmoothTime = 2;
// The share of the gap kept after a step, e^-x with x = omega·dt, is taken as
// 1 / (1 + x + kDecayX2·x² + kDecayX3·x³): cheaper than exp and within 0.13% of it for steps up
// to x = 1, where the series' own 1/2 and 1/6 are 2% off.
constexpr float kDecayX2 = 0.48f, kDecayX3 = 0.235f;
}  // namespace

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    if (smoothTime <= 0) {  // no smoothing: straight onto the goal
        velocity = (target - current) * (1 / dt);
        return target;
    }
    float omega = kStiffnessTimesSmoothTime / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + kDecayX2 * x * x + kDecayX3 * x * x * x);
    auto axis = [&](float cur, float goal, float& vel) {
        float change = cur - goal;
        float temp = (vel + omega * change) * dt;
        vel = (vel - omega * temp) * decay;
        float out = goal + (change + temp) * decay;
        if ((goal - cur > 0) == (out > goal)) {  // never past the goal
            out = goal;
            vel = 0;
        }
        return out;
    };
    return {axis(current.x, target.x, velocity.x), axis(current.y, target.y, velocity.y),
            axis(current.z, target.z, velocity.z)};
}

void smoothfollow2d::update() {
    Object& self = object();
    float r = self.rotation() * kDegToRad;
    float drift = -speed * world().deltaTime();
    self.setPosition(self.position() + Vec3{std::cos(r) * drift, std::sin(r) * drift, 0});

    Camera* view = world().mainCamera();
    if (!target || !view) return;
    Vec3 goalPoint = target->position();
    float depth = view->worldToViewport(goalPoint).z;
    Vec3 p = view->viewportToWorld({0.2f, 0.5f, depth});
    Vec3 goal = self.position() + (goalPoint - p);
    self.setPosition(smoothDamp(self.position(), goal, velocity, 0, world().deltaTime()));
}

void smoothfollow2d::setCarMotorSpeed(float motorSpeed) {
    if (wheel1) wheel1->setUseMotor(true);
    WheelJoint2D* first = car ? car->get<WheelJoint2D>() : nullptr;
    if (!first) return;
    JointMotor2D m = first->motor;
    m.motorSpeed = motorSpeed;
    first->setMotor(m);
}

void smoothfollow2d::Pressed() {
    log::info("pressed");
    setCarMotorSpeed(kPressedMotorSpeed);
}

void smoothfollow2d::NotPressed() {
    log::info("Unpressed");
    setCarMotorSpeed(kNotPressedMotorSpeed);
    log::info("Unpressed");
}

}  // namespace tc::minigames
