// Content registration of the animator, tween, particle and audio components.
#include "platform/animator_clips.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace tc {

void registerMediaTypes() {
    registerType<AudioSource>("AudioSource", [](auto& t) {
        t.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume).range(0, 10)
            .field("pitch", &AudioSource::pitch).range(0, 10)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("mute", &AudioSource::mute)
            .method("Play", &AudioSource::play)
            .method("Stop", &AudioSource::stop)
            .method("Pause", &AudioSource::pause)
            .method("UnPause", &AudioSource::unPause);
    });
    registerType<Animator>("Animator", [](auto& t) {
        t.custom("clips", &Animator::clips, parseAnimatorClips,
                    std::function<void(std::vector<AnimClip>&, const std::function<Object*(Object*)>&)>(remapAnimatorClips))
            .field("defaultClip", &Animator::defaultClip)
            .custom("boolClips", &Animator::boolClips, parseAnimatorBoolClips)
            .field("speed", &Animator::speed).range(-100, 100)
            .method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
    });
    registerType<Tween>("Tween", [](auto& t) {
        t.enumField("kind", &Tween::kind, {"Move", "Scale", "Rotate", "Fade", "Punch"})
            .field("from", &Tween::from)
            .field("to", &Tween::to)
            .field("relative", &Tween::relative)
            .field("duration", &Tween::duration).range(0, 1e4)
            .field("delay", &Tween::delay).range(0, 1e4)
            .enumField("loop", &Tween::loop, {"Once", "Loop", "PingPong"})
            .enumField("ease", &Tween::ease, {"Linear", "InOut", "In", "Out", "OutBack"});
    });
    registerType<ParticleSystem>("ParticleSystem", [](auto& t) {
        t.field("sprite", &ParticleSystem::sprite)
            .field("color", &ParticleSystem::color)
            .field("burst", &ParticleSystem::burst).range(0, kMaxParticles)
            .field("rate", &ParticleSystem::rate).range(0, kMaxParticles)
            .field("lifetime", &ParticleSystem::lifetime).range(0, 1e3)
            .field("speed", &ParticleSystem::speed).range(-kMaxWorldSize, kMaxWorldSize)
            .field("size", &ParticleSystem::size).range(0, kMaxWorldSize)
            .field("duration", &ParticleSystem::duration).range(0, 1e4)
            .field("looping", &ParticleSystem::looping)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("gravity", &ParticleSystem::gravity).range(-kMaxWorldSize, kMaxWorldSize)
            .field("maxParticles", &ParticleSystem::maxParticles).range(0, kMaxParticles)
            .method("Play", &ParticleSystem::play)
            .method("Stop", &ParticleSystem::stop)
            .method("Clear", &ParticleSystem::clear);
    });
}

}  // namespace tc
