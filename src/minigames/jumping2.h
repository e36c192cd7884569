#pragma once
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// The cloud jump's baby: jumps right or left from cloud to cloud; the destroyer follows it up.
class jumping2 : public Component {
public:
    TC_COMPONENT(jumping2)
    TC_FIELD(float, speed) = 5;
    TC_FIELD(float, jumpSpeed) = 8;
    TC_FIELD(float, movement) = 0;
    TC_FIELD(Ref<Rigidbody2D>, rigidBody);
    TC_FIELD(Ref<Object>, groundCheckPoint);
    TC_FIELD(float, groundCheckRadius) = 0;
    TC_FIELD(int, groundLayer) = 0;  // layer mask
    TC_FIELD(bool, isTouchingGround) = false;
    static inline bool playerdie = false;
    TC_FIELD(Ref<tc::Text>, coins);
    static inline int coinsCounter = 0;  // process-wide: the run's coins, banked on leaving
    TC_FIELDS(Ref<Object>, gameover, destoryer);
    TC_FIELD(Ref<Animator>, playerjump);
    TC_FIELDS(Sprite, jumpsprite, standsprite, jump2sprite);
    TC_FIELDS(Ref<AudioSource>, coinsound, timersound, babysound, jumpsound, GameOversound);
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
    TC_METHODS(jumpright, jumpleft, babychange);

private:
    bool groundTest();
    void setLook(const Sprite& s);
    void land();
    Ref<Object> homeParent_;  // where the baby goes back to when an elevator cloud lets go
};

}  // namespace tc::minigames
