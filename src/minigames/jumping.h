#pragma once
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cake-stand jump's baby: jumps from stand to stand, pays for landings and pickups.
class jumping : public Component {
public:
    float speed = 5;
    float jumpSpeed = 8;
    float movement = 0;
    Rigidbody2D* rigidBody = nullptr;
    static inline bool playerdie = false;  // process-wide: stops the spawner
    Object* groundCheckPoint = nullptr;
    float groundCheckRadius = 0;
    int groundLayer = 0;  // layer mask
    bool isTouchingGround = false;
    Object* gameover = nullptr;
    tc::Text* coins = nullptr;
    static inline int coinscounter = 0;  // process-wide: the run's coins, banked on leaving
    Object* Buttonclick = nullptr;
    Sprite standsprite, jumpsprite, happysprite;
    ParticleSystem* jumpparticles = nullptr;
    ParticleSystem* cakeparticles = nullptr;
    AudioSource* jumpsound = nullptr;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void jump();
    void babychange();

private:
    void setLook(const Sprite& s);
};

}  // namespace tc::minigames
