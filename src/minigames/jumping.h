#pragma once
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cake-stand jump's baby: jumps from stand to stand, pays for landings and pickups.
class jumping : public Component {
public:
    float speed = 5;
    float jumpSpeed = 8;
    float movement = 0;
    Ref<Rigidbody2D> rigidBody;
    static inline bool playerdie = false;  // process-wide: stops the spawner
    Ref<Object> groundCheckPoint;
    float groundCheckRadius = 0;
    int groundLayer = 0;  // layer mask
    bool isTouchingGround = false;
    Ref<Object> gameover;
    Ref<tc::Text> coins;
    static inline int coinscounter = 0;  // process-wide: the run's coins, banked on leaving
    Ref<Object> Buttonclick;
    Sprite standsprite, jumpsprite, happysprite;
    Ref<ParticleSystem> jumpparticles;
    Ref<ParticleSystem> cakeparticles;
    Ref<AudioSource> jumpsound;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void jump();
    void babychange();

private:
    void setLook(const Sprite& s);
};

}  // namespace tc::minigames
