// Content registration of the animator, tween, particle and audio components.
#include "platform/animator_clips.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace tc {

void registerMediaTypes() {
    // These declare their own fields and methods beside their members.
    registerTypes<AudioSource, Tween, ParticleSystem>();
    // The animator's clips have a shape of their own, and its Play has overloads.
    registerType<Animator>("Animator", [](auto& t) {
        t.custom("clips", &Animator::clips, parseAnimatorClips,
                    std::function<void(std::vector<AnimClip>&, const std::function<Object*(Object*)>&)>(remapAnimatorClips))
            .field("defaultClip", &Animator::defaultClip)
            .custom("boolClips", &Animator::boolClips, parseAnimatorBoolClips)
            .field("speed", &Animator::speed).range(-100, 100)
            .method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
    });
}

}  // namespace tc
