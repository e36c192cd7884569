/*
 * Drops items at intervals, stamps each as food or junk, and settles what happens when the basket
 * touches one or it falls past the bottom. The basket sets an item's `handled` flag at the first
 * contact that counts, and later contacts and the bottom check respect it. Catches pay into the
 * enclosing round and lengthen a streak, which a missed food resets.
 */
#include "minigames/foodDrop.h"

#include <algorithm>
#include <cmath>

#include "minigames/frame.h"
#include "minigames/gameRound.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tc::minigames {

namespace {
// A thing pushed off the basket flies up and away from its middle.
constexpr float kBounceUp = 4;
constexpr float kBounceSide = 2.5f;

void replay(AudioSource* s) {
    if (s) s->playOneShot(s->clip);
}
}  // namespace

void foodDrop::start() { startSequence(spawnPaced(startInterval, endInterval)); }

void foodDrop::spawnOne() {
    if (!itemPrefab) return;
    // Without junk pictures everything is food. Otherwise a draw below `junkChance` gives junk,
    // about one item in five at 0.2.
    bool isFood = junk.empty() || Random::unit() >= junkChance;
    float x = (Random::unit() * 2 - 1) * spawnHalfWidth;
    if (isFood && basket) {
        // Out of the basket's way: from where it stands, at least `clearOfBasket` to one side.
        float bx = basket->position().x;
        if (std::fabs(x - bx) < clearOfBasket) {
            float side = x >= bx ? 1.0f : -1.0f;
            x = bx + side * clearOfBasket;
            // With the basket at 2 and x drawn as 2.5, the first push gives 3.6, outside 2.6, so
            // the food goes to the other side, at 0.4.
            if (std::fabs(x) > spawnHalfWidth) x = bx - side * clearOfBasket;
        }
    }
    // Made a child of the spawner, because the item later looks up its parents to find this
    // `foodDrop`.
    Object* item = world().instantiate(*itemPrefab, {x, spawnY, 0}, 0, &object());
    const std::vector<Sprite>& pictures = isFood ? foods : junk;
    item->name = isFood ? "food" : "junk";
    if (!pictures.empty())
        if (auto* look = item->getInChildren<SpriteRenderer>())
            look->setSprite(pictures[Random::below(uint32_t(pictures.size()))]);
    if (auto* f = item->get<foodItem>()) {
        f->isFood = isFood;
        f->bottomY = bottomY;
    }
}

void foodItem::update() {
    if (object().position().y > bottomY) return;
    // Junk that falls past, or food already caught, must not break the streak.
    if (isFood && !handled)
        if (foodDrop* drop = object().getInParent<foodDrop>(); drop && drop->basket)
            if (auto* b = drop->basket->get<basket>()) b->missed();
    world().destroy(&object());
}

void basket::fixedUpdate() {
    auto* body = object().get<Rigidbody2D>();
    if (!body) return;
    gameRound* round = roundOf(object());
    float x = object().position().x;
    float goal = x;
    if (round && round->playing()) {
        Steer s = readSteer(world());
        goal = s.toFinger ? s.fingerX : x + s.axis * speed * world().fixedDeltaTime();
    }
    goal = std::clamp(goal, -halfRange, halfRange);
    float dt = world().fixedDeltaTime();
    // The velocity would reach the goal in one physics step, capped at `speed`: 1 unit away with a
    // 0.02 s step asks for 50 and gets 12.
    float v = dt > 0 ? std::clamp((goal - x) / dt, -speed, speed) : 0;
    body->setVelocity({v, 0});
}

void basket::onTriggerEnter(Collider2D& other) {
    auto* item = other.object().getInParent<foodItem>();
    gameRound* round = roundOf(object());
    if (!item || item->handled || !round || !round->playing()) return;
    if (item->isFood) caught(*item);
    else bounced(*item);
}

void basket::caught(foodItem& item) {
    item.handled = true;
    if (gameRound* round = roundOf(object())) round->addPoints(1);
    replay(munchSound);
    if (wobble) {  // from the start at every catch
        wobble->setEnabled(false);
        wobble->setEnabled(true);
    }
    streak += 1;
    // Zero or less turns cheers off and avoids a remainder by zero. With 3, they come at streaks
    // 3, 6, 9.
    if (cheerEvery > 0 && streak % cheerEvery == 0) {
        replay(cheerSound);
        if (cheer) cheer->play();
    }
    world().destroy(&item.object());
}

void basket::bounced(foodItem& item) {
    item.handled = true;
    replay(blehSound);
    if (auto* body = item.object().get<Rigidbody2D>()) {
        float side = item.object().position().x >= object().position().x ? 1.0f : -1.0f;
        body->setVelocity({side * kBounceSide, kBounceUp});
    }
}

void basket::missed() { streak = 0; }

}  // namespace tc::minigames
