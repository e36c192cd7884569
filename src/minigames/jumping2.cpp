/*
 * Throws the baby left or right when it stands on ground, and handles clocks, the destroyer and
 * cloud landings by object name. While it touches an elevator cloud the baby is that cloud's child
 * and is carried along; when contact ends it returns to the parent noted in `start`. Both jumps
 * share the ground test and a delayed picture change.
 */
#include "minigames/jumping2.h"

#include <string>

#include "minigames/CameraFollow.h"
#include "minigames/pickup.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc::minigames {

void jumping2::start() {
    rigidBody = object().get<Rigidbody2D>();
    coinsCounter = 0;
    // Noted before any cloud can become the parent.
    homeParent_ = object().parent();
}

void jumping2::update() {
    if (coins) coins->setText(std::to_string(coinsCounter));
    if (destoryer) {
        Vec3 d = destoryer->position();
        // Moves at most one step per frame, so a large gap takes several frames to close.
        if (object().position().y - d.y > kDestroyerGap) destoryer->setPosition({d.x, d.y + kDestroyerClimb, 0});
    }
}

void jumping2::setLook(const Sprite& s) {
    if (auto* look = object().get<SpriteRenderer>()) look->setSprite(s);
}

bool jumping2::groundTest() {
    // No check point means no ground, which blocks both jumps.
    isTouchingGround = groundCheckPoint &&
        world().physics().overlapCircle(groundCheckPoint->position().xy(), groundCheckRadius, uint32_t(groundLayer));
    return isTouchingGround;
}

void jumping2::jumpright() {
    log::info("rigt");
    if (!groundTest()) return;
    // Replaces both parts of the velocity, so earlier drift does not add to the jump.
    if (rigidBody) rigidBody->setVelocity({speed, jumpSpeed});
    if (jumpsound) jumpsound->play();
    setLook(jumpsprite);
    invoke([this] { babychange(); }, 0.3f);
}

void jumping2::jumpleft() {
    if (!groundTest()) return;
    if (rigidBody) rigidBody->setVelocity({-speed, jumpSpeed});
    if (playerjump) playerjump->setBool("jump", true);
    setLook(jumpsprite);
    if (jumpsound) jumpsound->play();
    invoke([this] { babychange(); }, 0.3f);
}

void jumping2::babychange() {
    setLook(jump2sprite);
    if (babysound) babysound->play();
}

void jumping2::onTriggerEnter(Collider2D& other) {
    if (!other.isActiveAndEnabled()) return;  // a clock already taken this frame
    const std::string& name = other.object().name;
    if (name == "clock") {
        takePickup(other.object());
        if (timersound) timersound->play();
        // A clock pays in counts of the time limit, not in coins.
        CameraFollow::currCountdownValue += kClockCounts;
    }
    if (name == "destroyer") {
        if (gameover) gameover->setActive(true);
        world().destroy(&object());
        if (GameOversound) GameOversound->play();
    }
}

void jumping2::land() {
    setLook(standsprite);
    // Stops the sideways speed of the jump, which would otherwise slide the baby along the cloud.
    if (rigidBody) rigidBody->setVelocity({0, 0});
}

void jumping2::onCollisionEnter(const Collision2D& c) {
    if (!c.other) return;
    if (c.other->name == "clouds") land();
    if (c.other->name == "elevatorcloud") {
        // The cloud's movement carries its children, so the baby rides along without a velocity of
        // its own.
        object().setParent(c.other, true);
        land();
    }
}

// The parent check matters when the baby has already moved to a second elevator cloud: the late
// exit from the first must not pull it off.
void jumping2::onCollisionExit(const Collision2D& c) {
    // Back to where the baby lived in the game's tree, so it goes with the game when it is left.
    if (c.other && c.other->name == "elevatorcloud" && object().parent() == c.other)
        object().setParent(homeParent_.alive() ? homeParent_ : nullptr, true);
}

}  // namespace tc::minigames
