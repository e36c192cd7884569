/*
 * Tracks a sound source's play, pause and one-shot state and passes requests on to the world's
 * device, which in this base form only records them. A source updates its own fields first and
 * then hands itself to the device, because the record is built from those fields. Whether a clip
 * still plays is worked out from the world's clock and the start time stored in the source.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/world.h"

namespace tc {

namespace {
double now(const Component& c) { return ticksToSeconds(c.world().timeTicks()); }

// A long session records without end; the oldest half goes once a record is this long.
constexpr size_t kMaxRecord = 10000;

template <class T> void keep(std::vector<T>& record, T item) {
    // At 10,000 entries the first 5,000 are dropped and the new one becomes number 5,001, so an
    // index into a record does not stay valid.
    if (record.size() >= kMaxRecord) record.erase(record.begin(), record.begin() + kMaxRecord / 2);
    record.push_back(std::move(item));
}

AudioEvent eventOf(AudioEvent::Kind kind, const AudioSource& s) {
    return {kind, s.playingPath, s.heardVolume(), s.pitch, s.loop, &s};
}
}  // namespace

// ---------------------------------------------------------------- headless device

void AudioDevice::play(const AudioSource& s) {
    keep(events, eventOf(AudioEvent::Play, s));
    keep(played, s.playingPath);
    ++started;
}

void AudioDevice::stop(const AudioSource& s) { keep(events, eventOf(AudioEvent::Stop, s)); }

void AudioDevice::pause(const AudioSource& s, bool paused) {
    keep(events, eventOf(paused ? AudioEvent::Pause : AudioEvent::Resume, s));
}

void AudioDevice::oneShot(const AudioSource& s, const AudioClip& c, float volumeScale) {
    // Starts from the source's own state, then puts in the one-shot's clip and volume: a source at
    // 0.5 with a scale of 0.5 is recorded at 0.25, a muted one at 0.
    AudioEvent e = eventOf(AudioEvent::OneShot, s);
    e.clip = c.path;
    e.volume = s.heardVolume() * volumeScale;
    e.loop = false;
    keep(events, e);
    keep(played, c.path);
    ++started;
}

void AudioDevice::setVolume(const AudioSource& s) { keep(events, eventOf(AudioEvent::Volume, s)); }
void AudioDevice::setPitch(const AudioSource& s) { keep(events, eventOf(AudioEvent::Pitch, s)); }

bool AudioDevice::isPlaying(const AudioSource& s) const {
    if (s.startedAt < 0 || s.isPaused()) return false;
    if (s.loop) return true;
    // A 3 s clip started at 10 s counts as playing until the clock reaches 13 s.
    return now(s) - s.startedAt < double(s.playingLength);
}

void AudioDevice::pauseAll(bool paused) {
    if (paused == allPaused_) return;
    allPaused_ = paused;
    keep(events, {paused ? AudioEvent::Pause : AudioEvent::Resume, "", 1, 1, false, nullptr});
}

// ---------------------------------------------------------------- source

void AudioSource::play() {
    if (!clip) return;  // an empty source plays nothing, as in the editor
    if (!isActiveAndEnabled()) {
        log::info("AudioSource on \"" + object().name + "\": not played, it is disabled");
        return;
    }
    playingPath = clip->path;
    playingLength = clip->length;
    startedAt = now(*this);
    // A restart also ends a pause; a value left here would keep isPaused() true.
    pausedAt = -1;
    world().audio().play(*this);
}

void AudioSource::stop() {
    // One-shots do not set startedAt, so hasOneShots lets a source that played nothing else still
    // send its stop.
    if (startedAt < 0 && !hasOneShots) return;
    startedAt = -1;
    pausedAt = -1;
    hasOneShots = false;
    world().audio().stop(*this);
}

void AudioSource::pause() {
    if (startedAt < 0 || isPaused()) return;
    pausedAt = now(*this);
    world().audio().pause(*this, true);
}

void AudioSource::unPause() {
    if (!isPaused()) return;
    // Started at 10, paused at 12 and resumed at 20, startedAt becomes 18: 2 s have been played.
    startedAt += now(*this) - pausedAt;  // the paused stretch does not count towards the clip's length
    pausedAt = -1;
    world().audio().pause(*this, false);
}

bool AudioSource::isPlaying() const { return world().audio().isPlaying(*this); }

void AudioSource::playOneShot(AudioClip* c, float volumeScale) {
    if (!c) {
        log::error("AudioSource on \"" + object().name + "\": playOneShot without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        log::info("AudioSource on \"" + object().name + "\": one-shot not played, it is disabled");
        return;
    }
    hasOneShots = true;
    world().audio().oneShot(*this, *c, std::max(0.0f, volumeScale));
}

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == volume) return;
    volume = v;
    world().audio().setVolume(*this);
}

void AudioSource::setPitch(float p) {
    if (p == pitch) return;
    pitch = p;
    world().audio().setPitch(*this);
}

void AudioSource::setMute(bool on) {
    if (on == mute) return;
    mute = on;
    world().audio().setVolume(*this);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace tc
