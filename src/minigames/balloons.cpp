/*
 * Spawns balloons at the round's pace and pops those under new touches. spawnOne sets a balloon's
 * speed, value and colour, after which the balloon moves itself until it is popped or passes topY.
 * update hands each new touch to popAt, which adds what pop returns to the round.
 */
#include "minigames/balloons.h"

#include <cmath>

#include "minigames/frame.h"
#include "minigames/gameRound.h"
#include "platform/camera.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tc::minigames {

namespace {
constexpr float kPoppedLinger = 1;  // seconds the burst stays before the balloon is gone
}

void balloonGame::start() { startSequence(spawnPaced(startInterval, endInterval)); }

void balloonGame::spawnOne() {
    if (!balloonPrefab) return;
    // Spreads spawns around the centre: a unit of 0.25 gives -0.5, so x is -1.3 at the default
    // width.
    float x = (Random::unit() * 2 - 1) * spawnHalfWidth;
    Object* b = world().instantiate(*balloonPrefab, {x, spawnY, 0}, 0, &object());
    auto* rising = b->get<balloon>();
    if (!rising) return;
    gameRound* round = roundOf(object());
    // Without a round the pace stays 1; halfway through, the default speedUp gives 1.25.
    float pace = 1 + speedUp * (round ? round->progress() : 0);
    rising->topY = topY;
    rising->speed = (minSpeed + (maxSpeed - minSpeed) * Random::unit()) * pace;
    Color c{1, 0.3f, 0.35f, 1};
    if (Random::unit() < goldChance) {
        c = goldColor;
        rising->value = goldValue;
        b->name = "golden balloon";
    } else if (size_t colours = palette.size() / 3; colours > 0) {
        size_t i = size_t(Random::unit() * float(colours)) * 3;
        c = {palette[i], palette[i + 1], palette[i + 2], 1};
    }
    if (rising->look) rising->look->color = c;
    if (rising->burst) rising->burst->color = c;
}

void balloonGame::update() {
    gameRound* round = roundOf(object());
    if (!round || !round->playing()) return;
    for (const Touch& t : world().input().touches)
        if (t.phase == TouchPhase::Began) popAt(t.position);
}

bool balloonGame::popAt(Vec2 screen) {
    // A touch on a button belongs to the button; other UI does not block popping.
    if (Object* ui = world().events().raycastUI(screen); ui && ui->getInParent<Button>()) return false;
    Camera* cam = world().mainCamera();
    if (!cam) return false;
    Vec3 p = cam->screenToWorld({screen.x, screen.y, 0});
    for (Collider2D* c : world().physics().overlapPointAll(p.xy(), uint32_t(balloonLayers))) {
        auto* b = c->object().getInParent<balloon>();
        // A burst balloon lingers for a while, so it is passed over in favour of a live one behind
        // it.
        if (!b || b->popped()) continue;
        int paid = b->pop();
        if (gameRound* round = roundOf(object())) round->addPoints(paid);
        AudioSource* sound = paid > 1 && goldSound ? goldSound : popSound;
        if (sound) sound->playOneShot(sound->clip);
        return true;
    }
    return false;
}

// Sway is measured from this fixed x, so it never builds up into drift.
void balloon::start() { baseX_ = object().position().x; }

void balloon::update() {
    if (popped_) return;
    age_ += world().deltaTime();
    Vec3 p = object().position();
    float sway = swayPeriod > 0 ? swayWidth * std::sin(age_ * 6.2831853f / swayPeriod) : 0;
    object().setPosition({baseX_ + sway, p.y + speed * world().deltaTime(), p.z});
    if (p.y > topY) world().destroy(&object());  // floated away: a miss costs nothing
}

int balloon::pop() {
    if (popped_) return 0;
    popped_ = true;
    object().name = "popped balloon";
    if (look) look->object().setActive(false);
    // The object outlives the pop so the burst can play; without colliders it takes no more hits.
    for (auto* c : object().getAllInChildren<Collider2D>()) c->setEnabled(false);
    if (burst) burst->play();
    invoke([this] { world().destroy(&object()); }, kPoppedLinger);
    return value;
}

}  // namespace tc::minigames
