#pragma once
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

// A simple burst-and-stream effect in world space around its object. The front end draws
// its live particles.
class ParticleSystem : public Component {
public:
    Sprite sprite{"emoji:✨", {64, 64}};
    Color color{1, 1, 1, 1};
    int burst = 12;             // particles at the start of each emission pass
    float rate = 0;             // particles per second while emitting
    float lifetime = 1;         // seconds
    float speed = 2;            // world units per second, each particle between half and all of it
    float size = 0.4f;          // world units
    float duration = 1;         // seconds of emission; looping repeats
    bool looping = false;
    bool playOnAwake = true;
    float gravity = 0;          // world units per second², downwards
    int maxParticles = 500;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void play();   // from the start; the burst comes out at the next update
    void stop();   // no new particles; live ones finish
    void clear();  // remove live particles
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
