#pragma once
#include <vector>

#include "minigames/roundSpawner.h"
#include "platform/particles.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc::minigames {

// Balloons: balloons of many colours rise from the bottom; a tap pops one for a coin (a golden
// one for more). Missed balloons float away. Every finger on the screen pops on its own.
class balloonGame : public roundSpawner {
public:
    TC_COMPONENT(balloonGame)
    TC_FIELD(Ref<Object>, balloonPrefab);  // a template with a `balloon`
    TC_FIELD(std::vector<float>, palette);       // r, g, b of each colour, 0..1
    TC_FIELD(Color, goldColor){1, 0.82f, 0.2f, 1};
    TC_FIELD(float, goldChance) = 0.1f;
    TC_FIELD(int, goldValue) = 3;
    // Seconds between balloons at the start and at the end of the round: the pace rises gently.
    TC_FIELD(float, startInterval) = 1;
    TC_FIELD(float, endInterval) = 0.5f;
    TC_FIELD(float, minSpeed) = 1.2f;  // world units per second
    TC_FIELD(float, maxSpeed) = 2.0f;
    TC_FIELD(float, speedUp) = 0.5f;   // by the end of the round balloons rise this fraction faster
    TC_FIELD(float, spawnY) = -6;
    TC_FIELD(float, spawnHalfWidth) = 2.6f;
    TC_FIELD(float, topY) = 6.5f;      // above this a balloon has floated away
    TC_FIELD(int, balloonLayers) = 0;  // layer mask of the balloons' colliders
    TC_FIELDS(Ref<AudioSource>, popSound, goldSound);

    void start() override;
    void update() override;
    // Pops the balloon under a screen point, if any; true when one popped.
    bool popAt(Vec2 screen);

private:
    void spawnOne() override;
};

// One balloon: rises, sways a little, and bursts when popped.
class balloon : public Component {
public:
    TC_COMPONENT(balloon)
    TC_FIELD(float, speed) = 1.5f;
    TC_FIELD(float, swayWidth) = 0.25f;
    TC_FIELD(float, swayPeriod) = 2.5f;
    TC_FIELD(int, value) = 1;
    TC_FIELD(float, topY) = 6.5f;
    TC_FIELD(Ref<SpriteRenderer>, look);  // hidden when it bursts, with the string below it
    TC_FIELD(Ref<ParticleSystem>, burst);

    void start() override;
    void update() override;
    bool popped() const { return popped_; }
    // Bursts it; returns the coins it pays (0 when it had burst already).
    int pop();

private:
    float baseX_ = 0;
    float age_ = 0;
    bool popped_ = false;
};

}  // namespace tc::minigames
