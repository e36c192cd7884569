#include "minigames/freeFall.h"

#include <algorithm>

#include "minigames/frame.h"
#include "minigames/gameRound.h"
#include "platform/world.h"

namespace tc::minigames {

namespace {
// How quickly the parachute brings the fall back to its steady speed, and the steering to
// what the player asks (fractions of the difference per second).
constexpr float kFallPull = 2.5f;
constexpr float kSteerPull = 8;
// A bump throws the baby gently up and aside; the parachute then takes over again.
constexpr float kBumpUp = 1.2f;
constexpr float kBumpAside = 2.5f;

void replay(AudioSource* s) {
    if (s) s->playOneShot(s->clip);
}
}  // namespace

void freeFall::fixedUpdate() {
    auto* body = object().get<Rigidbody2D>();
    gameRound* round = roundOf(object());
    if (!body) return;
    if (landed_ || !round || !round->playing()) {
        body->setVelocity({0, 0});  // hanging still in the opening picture, resting once down
        return;
    }
    const float dt = world().fixedDeltaTime();
    const float x = object().position().x;
    Steer s = readSteer(world());
    float wanted = s.toFinger ? std::clamp((s.fingerX - x) * kSteerPull, -steerSpeed, steerSpeed) : s.axis * steerSpeed;
    if ((x >= halfRange && wanted > 0) || (x <= -halfRange && wanted < 0)) wanted = 0;
    Vec2 v = body->velocity();
    v.x += (wanted - v.x) * std::min(1.0f, kSteerPull * dt);
    v.y += (-fallSpeed - v.y) * std::min(1.0f, kFallPull * dt);
    body->setVelocity(v);
}

void freeFall::lateUpdate() {
    if (!view) return;
    Vec3 p = view->position();
    float y = std::max(object().position().y + viewOffsetY, viewBottomY);
    view->setPosition({p.x, y, p.z});
}

void freeFall::onTriggerEnter(Collider2D& other) {
    gameRound* round = roundOf(object());
    if (!other.isActiveAndEnabled() || !round || !round->playing()) return;
    Object& hit = other.object();
    if (hit.name == "star") {
        round->addPoints(1);
        replay(starSound);
        if (sparkle) sparkle->play();
        world().destroy(&hit);
    } else if (hit.name == "ring") {
        round->addPoints(1);
        replay(ringSound);
        if (sparkle) sparkle->play();
        hit.name = "ring passed";  // pays once
        if (auto* look = hit.getInChildren<SpriteRenderer>()) look->color = {0.55f, 1, 0.55f, 1};
    }
}

void freeFall::onCollisionEnter(const Collision2D& c) {
    if (!c.other || landed_) return;
    if (c.other->name == "garden") land();
    else if (c.other->name == "cloud" || c.other->name == "bird") bump(c);
}

void freeFall::bump(const Collision2D& c) {
    replay(bumpSound);
    if (wobble) {
        wobble->setEnabled(false);
        wobble->setEnabled(true);
    }
    if (auto* body = object().get<Rigidbody2D>()) {
        float aside = object().position().x >= c.other->position().x ? 1.0f : -1.0f;
        body->setVelocity({aside * kBumpAside, kBumpUp});
    }
}

void freeFall::land() {
    landed_ = true;
    replay(cheerSound);
    if (sparkle) sparkle->play();
    if (gameRound* round = roundOf(object())) round->endRound();
}

}  // namespace tc::minigames
