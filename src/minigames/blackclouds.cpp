/*
 * Sets the screen to 960 by 640 at start. A landing by "baby1" enables the Animator, zeroes the
 * baby's velocity and schedules this object's removal.
 */
#include "minigames/blackclouds.h"

#include "platform/animator.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::minigames {

void blackclouds::start() { world().screen().setResolution(960, 640, true); }

void blackclouds::onCollisionEnter(const Collision2D& c) {
    // The match is by object name, so renaming the baby stops clouds crumbling.
    if (!c.other || c.other->name != "baby1") return;
    if (auto* crumble = object().get<Animator>()) crumble->setEnabled(true);
    if (auto* body = c.other->get<Rigidbody2D>()) body->setVelocity({0, 0});
    invoke([this] { clouddeactive(); }, 1.0f);
}

void blackclouds::clouddeactive() { world().destroy(&object()); }

}  // namespace tc::minigames
