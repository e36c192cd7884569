// Placeholder until the animator, tween, particles and audio land.
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace tc {
// Appends the clip's path on each call, repeats included; a source without a clip adds nothing.
void AudioDevice::play(const AudioSource& s) { if (s.clip) played.push_back(s.clip->path); }
void AudioDevice::stop(const AudioSource&) {}
void AudioDevice::oneShot(const AudioSource&, const AudioClip& c, float) { played.push_back(c.path); }
void AudioDevice::setVolume(const AudioSource&) {}
void AudioDevice::setPitch(const AudioSource&) {}
// Rests on startedAt alone: AudioSource::play stamps it with the world's time and
// AudioSource::stop writes -1.
bool AudioDevice::isPlaying(const AudioSource& s) const { return s.startedAt >= 0; }
void AudioDevice::pauseAll(bool) {}
// The start time is stamped even without a clip; the check for one is in the device.
void AudioSource::play() { startedAt = world().time(); world().audio().play(*this); }
void AudioSource::stop() { startedAt = -1; }
void AudioSource::pause() {}
bool AudioSource::isPlaying() const { return world().audio().isPlaying(*this); }
// The null check belongs here because the device takes a reference. startedAt is untouched, so a
// one-shot doesn't change isPlaying.
void AudioSource::playOneShot(AudioClip* c, float v) { if (c) world().audio().oneShot(*this, *c, v); }
void AudioSource::setVolume(float v) { volume = v; }
void AudioSource::setPitch(float p) { pitch = p; }
void AudioSource::onEnable() { if (playOnAwake) play(); }
// Resets startedAt, so a later enable with playOnAwake starts afresh with a new time stamp.
void AudioSource::onDisable() { stop(); }

void Animator::setBool(const std::string& p, bool v) { params_[p] = v; }
// A parameter that was never set reads as false, and the lookup adds no entry for it.
bool Animator::getBool(const std::string& p) const { auto it = params_.find(p); return it != params_.end() && it->second; }
// Time restarts at 0 even when the same name is already current.
void Animator::play(const std::string& c) { current_ = c; time_ = 0; }
void Animator::onEnable() { time_ = 0; }
void Animator::update() {}
void Animator::apply(const AnimClip&, float) {}
const AnimClip* Animator::findClip(const std::string&) const { return nullptr; }
void Tween::onEnable() {}
void Tween::onDisable() {}
void Tween::update() {}
void ParticleSystem::play() { emitting_ = true; }
void ParticleSystem::stop() { emitting_ = false; }
void ParticleSystem::clear() { particles_.clear(); }
bool ParticleSystem::isPlaying() const { return emitting_; }
void ParticleSystem::onEnable() { if (playOnAwake) play(); }
// Stopping only ends emission and leaves particles in the list; clear empties it, so none are left
// over at the next enable.
void ParticleSystem::onDisable() { stop(); clear(); }
void ParticleSystem::update() {}
void ParticleSystem::emit(int) {}

void registerMediaTypes() {
    // Pairs each field name with a member pointer. The names are separate strings, so renaming a
    // member doesn't rename its field.
    registerType<AudioSource>("AudioSource", [](auto& t) {
        t.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("pitch", &AudioSource::pitch)
            .field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake).field("mute", &AudioSource::mute);
    });
    registerType<Animator>("Animator", [](auto&) {});
    registerType<Tween>("Tween", [](auto&) {});
    registerType<ParticleSystem>("ParticleSystem", [](auto&) {});
}
}  // namespace tc
