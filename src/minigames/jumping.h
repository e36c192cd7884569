#pragma once
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cake-stand jump's baby: jumps from stand to stand, pays for landings and pickups.
class jumping : public Component {
public:
    TC_COMPONENT(jumping)
    TC_FIELD(float, speed) = 5;
    TC_FIELD(float, jumpSpeed) = 8;
    TC_FIELD(float, movement) = 0;
    TC_FIELD(Ref<Rigidbody2D>, rigidBody);
    static inline bool playerdie = false;  // process-wide: stops the spawner
    TC_FIELD(Ref<Object>, groundCheckPoint);
    TC_FIELD(float, groundCheckRadius) = 0;
    TC_FIELD(int, groundLayer) = 0;  // layer mask
    TC_FIELD(bool, isTouchingGround) = false;
    TC_FIELD(Ref<Object>, gameover);
    TC_FIELD(Ref<tc::Text>, coins);
    static inline int coinscounter = 0;  // process-wide: the run's coins, banked on leaving
    TC_FIELD(Ref<Object>, Buttonclick);
    TC_FIELDS(Sprite, standsprite, jumpsprite, happysprite);
    TC_FIELDS(Ref<ParticleSystem>, jumpparticles, cakeparticles);
    TC_FIELD(Ref<AudioSource>, jumpsound);

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    TC_METHODS(jump, babychange);

private:
    void setLook(const Sprite& s);
};

}  // namespace tc::minigames
