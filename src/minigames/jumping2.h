#pragma once
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cloud jump's baby: jumps right or left from cloud to cloud; the destroyer follows it up.
class jumping2 : public Component {
public:
    float speed = 5;
    float jumpSpeed = 8;
    float movement = 0;
    Ref<Rigidbody2D> rigidBody;
    Ref<Object> groundCheckPoint;
    float groundCheckRadius = 0;
    int groundLayer = 0;  // layer mask
    bool isTouchingGround = false;
    static inline bool playerdie = false;
    Ref<tc::Text> coins;
    static inline int coinsCounter = 0;  // process-wide: the run's coins, banked on leaving
    Ref<Object> gameover;
    Ref<Object> destoryer;
    Ref<Animator> playerjump;
    Sprite jumpsprite, standsprite, jump2sprite;
    Ref<AudioSource> coinsound;
    Ref<AudioSource> timersound;
    Ref<AudioSource> babysound;
    Ref<AudioSource> jumpsound;
    Ref<AudioSource> GameOversound;
    static inline Vec3 CoinPosition;

    // A clock adds this many counts to the cloud jump's time limit.
    static constexpr float kClockCounts = 5;
    // The destroyer climbs 5 a frame while it is more than 9 below the baby.
    static constexpr float kDestroyerGap = 9;
    static constexpr float kDestroyerClimb = 5;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onCollisionEnter(const Collision2D& c) override;
    void onCollisionExit(const Collision2D& c) override;
    void jumpright();
    void jumpleft();
    void babychange();

private:
    bool groundTest();
    void setLook(const Sprite& s);
    void land();
    Ref<Object> homeParent_;  // where the baby goes back to when an elevator cloud lets go
};

}  // namespace tc::minigames
