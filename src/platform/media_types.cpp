// Content registration of the animator, tween, particle and audio components.
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/particles.h"
#include "platform/registry.h"
#include "platform/tween.h"

namespace tc {

// These declare their own fields and methods beside their members.
void registerMediaTypes() { registerTypes<AudioSource, Tween, ParticleSystem, Animator>(); }

}  // namespace tc
