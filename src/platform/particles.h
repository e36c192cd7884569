#pragma once
#include <vector>

#include "platform/content/limits.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

// A simple burst-and-stream effect in world space around its object. The front end draws
// its live particles.
class ParticleSystem : public Component {
public:
    TC_COMPONENT(ParticleSystem)
    TC_FIELD(Sprite, sprite){"emoji:✨", {64, 64}};
    TC_FIELD(Color, color){1, 1, 1, 1};
    TC_FIELD(int, burst, .range(0, kMaxParticles)) = 12;  // particles at the start of each emission pass
    TC_FIELD(float, rate, .range(0, kMaxParticles)) = 0;  // particles per second while emitting
    TC_FIELD(float, lifetime, .range(0, 1e3)) = 1;  // seconds
    TC_FIELD(float, speed, .range(-kMaxWorldSize, kMaxWorldSize)) = 2;  // world units per second, each particle between half and all of it
    TC_FIELD(float, size, .range(0, kMaxWorldSize)) = 0.4f;  // world units
    TC_FIELD(float, duration, .range(0, 1e4)) = 1;  // seconds of emission; looping repeats
    TC_FIELD(bool, looping) = false;
    TC_FIELD(bool, playOnAwake) = true;
    TC_FIELD(float, gravity, .range(-kMaxWorldSize, kMaxWorldSize)) = 0;  // world units per second², downwards
    TC_FIELD(int, maxParticles, .range(0, kMaxParticles)) = 500;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    TC_METHOD_NAMED("Play", play)();   // from the start; the burst comes out at the next update
    TC_METHOD_NAMED("Stop", stop)();   // no new particles; live ones finish
    TC_METHOD_NAMED("Clear", clear)();  // remove live particles
    bool isPlaying() const;  // emitting, or particles still alive
    bool isEmitting() const { return emitting_; }
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void emit(int n);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstPending_ = false;
    float emitTime_ = 0, emitAccum_ = 0;
};

}  // namespace tc
