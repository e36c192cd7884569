/*
 * Makes the baby jump on request and picks its reaction to a trigger from the name of the object
 * touched. The coin count and the death flag are static, so they outlive a copy of the game and
 * `start` has to reset them. Time pickups change the count held by `CameraFellow`, not a field
 * here.
 */
#include "minigames/jumping.h"

#include <string>

#include "minigames/CameraFellow.h"
#include "minigames/cake.h"
#include "minigames/pickup.h"
#include "platform/world.h"

namespace tc::minigames {

void jumping::start() {
    rigidBody = object().get<Rigidbody2D>();
    setLook(standsprite);
    playerdie = false;
    coinscounter = 0;
    if (jumpparticles && jumpparticles->isPlaying()) jumpparticles->stop();
    if (cakeparticles && cakeparticles->isPlaying()) cakeparticles->stop();
}

void jumping::update() {
    if (coins) coins->setText(std::to_string(coinscounter));
}

void jumping::setLook(const Sprite& s) {
    if (auto* look = object().get<SpriteRenderer>()) look->setSprite(s);
}

void jumping::jump() {
    // Tested only when a jump is asked for, so the field holds the result of the last attempt.
    // Without a check point the baby cannot jump.
    isTouchingGround = groundCheckPoint &&
        world().physics().overlapCircle(groundCheckPoint->position().xy(), groundCheckRadius, uint32_t(groundLayer));
    if (!isTouchingGround) return;
    // Keeps the sideways speed and replaces the vertical one, so each jump starts equally strong.
    if (rigidBody) rigidBody->setVelocity({rigidBody->velocity().x, jumpSpeed});
    if (Buttonclick) {
        Vec3 p = object().position();
        Buttonclick->setPosition({p.x, p.y, 0});
    }
    setLook(jumpsprite);
    if (jumpsound) jumpsound->play();
    // Checked first so that an effect still running is not started again.
    if (jumpparticles && !jumpparticles->isPlaying()) jumpparticles->play();
    if (cakeparticles && cakeparticles->isPlaying()) cakeparticles->stop();
    invoke([this] { babychange(); }, 0.3f);
}

void jumping::babychange() { setLook(happysprite); }

void jumping::onTriggerEnter(Collider2D& other) {
    if (!other.isActiveAndEnabled()) return;  // a pickup already taken this frame
    Object& hit = other.object();
    const std::string& name = hit.name;
    if (name == "stage") setLook(standsprite);
    if (name == "cakestand") {
        coinscounter += 1;
        setLook(standsprite);
        if (cakeparticles && !cakeparticles->isPlaying()) cakeparticles->play();
        takePickup(hit);
        // The newest stand may have left the screen and been removed already: nothing to stop then.
        if (Object* newest = cake::temp.peek())
            if (auto* motion = newest->get<Animator>()) motion->setEnabled(false);
    }
    // This stand changes the picture but pays nothing.
    if (name == "cakestand (1)") setLook(standsprite);
    if (name == "cakecollider") {
        // Destruction waits for the end of the frame, so the lines below still run on a live
        // object.
        world().destroy(&object());
        playerdie = true;
        if (gameover) gameover->setActive(true);
    }
    if (name == "stringcoins") {
        coinscounter += 5;
        takePickup(hit);
    }
    if (name == "timecoins") {
        // Adds 5 to the countdown and leaves the coins alone.
        CameraFellow::currCountdownValue += 5;
        takePickup(hit);
    }
}

}  // namespace tc::minigames
