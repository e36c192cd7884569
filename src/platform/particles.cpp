/*
 * Simulates a particle effect whose play() only arms state that update() then acts on. Each update
 * moves and ages live particles, drops expired ones, then emits the burst and stream, so newcomers
 * start at age zero. Visible changes bump the world's drawVersion.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/random.h"
#include "platform/world.h"

namespace tc {

void ParticleSystem::play() {
    emitting_ = true;
    emitTime_ = 0;
    emitAccum_ = 0;
    burstPending_ = true;
}

void ParticleSystem::stop() {
    emitting_ = false;
    burstPending_ = false;
}

void ParticleSystem::clear() {
    if (!particles_.empty()) ++world().drawVersion;
    particles_.clear();
}

bool ParticleSystem::isPlaying() const { return emitting_ || !particles_.empty(); }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::emit(int n) {
    Vec2 origin = object().position().xy();
    // Particles beyond the cap are dropped, not deferred.
    for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
        float angle = Random::range(0.0f, 360.0f) * kDegToRad;
        float v = speed * Random::range(0.5f, 1.0f);
        particles_.push_back({origin, {std::cos(angle) * v, std::sin(angle) * v}, 0, lifetime});
    }
    if (n > 0) ++world().drawVersion;
}

void ParticleSystem::update() {
    float dt = world().deltaTime();
    // Read before the erase, so the update in which the last particle expires still counts as a
    // change.
    bool changed = !particles_.empty();
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y -= gravity * dt;
        p.pos = p.pos + p.vel * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (burstPending_) {
        // Here rather than in play(): a spawned copy is placed only after it was enabled.
        burstPending_ = false;
        emit(burst);
    }
    if (emitting_) {
        emitTime_ += dt;
        emitAccum_ += rate * dt;
        // The fraction carries over: rate 10 and dt 0.25 give 2.5, so 2 now and 3 next time.
        int n = int(emitAccum_);
        emitAccum_ -= float(n);
        emit(n);
        if (emitTime_ >= duration) {
            // A zero duration ends here even when looping, keeping fmod's divisor nonzero; with
            // duration 1, time 1.25 wraps to 0.25.
            if (looping && duration > 0) {
                emitTime_ = std::fmod(emitTime_, duration);
                emit(burst);
            } else {
                emitting_ = false;
            }
        }
    }
    if (changed) ++world().drawVersion;
}

}  // namespace tc
