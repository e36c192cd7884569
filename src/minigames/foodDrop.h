#pragma once
#include <vector>

#include "minigames/roundSpawner.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace tc::minigames {

// Food drop: food falls from the top and the player slides the basket under it. Now and then a
// shoe or a sock falls too; those just bounce off. Food never starts right above the basket,
// so a basket left alone catches nothing.
class foodDrop : public roundSpawner {
public:
    TC_COMPONENT(foodDrop)
    TC_FIELD(Ref<Object>, itemPrefab);     // a template with a body, a collider and a `foodItem`
    TC_FIELD(Ref<Object>, basket);         // the `basket` that catches
    TC_FIELD(std::vector<Sprite>, foods);  // pictures of things to catch
    TC_FIELD(std::vector<Sprite>, junk);   // pictures of things to leave alone
    TC_FIELD(float, junkChance) = 0.2f;
    TC_FIELD(float, startInterval) = 1.4f;  // seconds between drops at the start …
    TC_FIELD(float, endInterval) = 0.8f;    // … and at the end of the round
    TC_FIELD(float, spawnY) = 5.8f;
    TC_FIELD(float, spawnHalfWidth) = 2.6f;
    TC_FIELD(float, clearOfBasket) = 1.6f;  // food starts at least this far from the basket, sideways
    TC_FIELD(float, bottomY) = -6;          // below this a thing has been missed

    void start() override;

private:
    void spawnOne() override;
};

// One falling thing.
class foodItem : public Component {
public:
    TC_COMPONENT(foodItem)
    TC_FIELD(bool, isFood) = true;
    TC_FIELD(bool, handled) = false;  // caught, or bounced off already
    TC_FIELD(float, bottomY) = -6;

    void update() override;
};

// The basket at the bottom: follows the finger held on the play field, or the arrows / A-D.
class basket : public Component {
public:
    TC_COMPONENT(basket)
    TC_FIELD(float, speed) = 12;      // world units per second at most
    TC_FIELD(float, halfRange) = 2.6f;
    TC_FIELD(Ref<Tween>, wobble);     // a punch on the basket's look at each catch
    TC_FIELDS(Ref<AudioSource>, munchSound, blehSound, cheerSound);
    TC_FIELD(Ref<ParticleSystem>, cheer);
    TC_FIELD(int, cheerEvery) = 3;    // catches in a row that make a cheer
    TC_FIELD(int, streak) = 0;

    void fixedUpdate() override;
    void onTriggerEnter(Collider2D& other) override;
    void missed();  // food reached the ground: the row starts again

private:
    void caught(foodItem& item);
    void bounced(foodItem& item);
};

}  // namespace tc::minigames
