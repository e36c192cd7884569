#pragma once
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// Free fall: the baby floats down under its parachute and the player steers it left and right
// to gather stars and pass through rings. Clouds and birds only bump it and slow it down. The
// view follows it down; landing in the garden ends the round.
class freeFall : public Component {
public:
    TC_COMPONENT(freeFall)
    TC_FIELD(Ref<Object>, view);          // the game's camera object, kept level with the baby
    TC_FIELD(float, viewOffsetY) = -1.8f;  // the view's centre below the baby, so what comes is in sight
    TC_FIELD(float, viewBottomY) = -66;    // the view goes no lower: the garden fills the bottom of it
    TC_FIELD(float, fallSpeed) = 2.6f;     // world units per second, once the parachute is open
    TC_FIELD(float, steerSpeed) = 4;       // sideways, at most
    TC_FIELD(float, halfRange) = 2.8f;
    TC_FIELD(Ref<ParticleSystem>, sparkle);
    TC_FIELD(Ref<Tween>, wobble);          // a punch on the look at each bump
    TC_FIELDS(Ref<AudioSource>, starSound, ringSound, bumpSound, cheerSound);

    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void onCollisionEnter(const Collision2D& c) override;
    bool landed() const { return landed_; }

private:
    void bump(const Collision2D& c);
    void land();
    bool landed_ = false;
};

}  // namespace tc::minigames
