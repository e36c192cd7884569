/*
 * Switches the motors of the object's live wheel joints together, off at start and on when
 * pressed.
 */
#include "minigames/carcontroler.h"

#include "platform/log.h"
#include "platform/physics.h"

namespace tc::minigames {

void carcontroler::switchMotors(bool on) {
    // Joints are looked up on each call, so no references are kept.
    for (auto& c : object().components())
        if (auto* joint = dynamic_cast<WheelJoint2D*>(c.get()); joint && joint->alive()) joint->setUseMotor(on);
}

void carcontroler::start() { switchMotors(false); }

void carcontroler::Pressed() {
    log::info("pressed");
    switchMotors(true);
}

// Releasing the pedal leaves the motors running.
void carcontroler::NotPressed() { log::info("Unpressed"); }

}  // namespace tc::minigames
