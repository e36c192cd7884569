#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/object.h"

namespace tc {

// A sound file under content/ ("sounds/click.wav"). Loaded by the front end on first use.
struct AudioClip {
    std::string path;
    float length = 1.0f;  // seconds; known once loaded, a guess before
};

class AudioSource;

// What the game asked the sound device to do. The headless device only records;
// the SDL front end plays as well.
struct AudioEvent {
    enum Kind { Play, Stop, OneShot, Volume, Pitch, Pause, Resume } kind;
    std::string clip;
    float volume = 1;  // what is heard: the source's volume (0 when muted), times the one-shot scale
    float pitch = 1;
    bool loop = false;
    Ref<const AudioSource> source;  // null for pauseAll
};

// The sound device. This base class is the headless backend: it records every request in
// `events` and `played`, and answers isPlaying from game time. A real backend overrides the
// virtuals (calling the base first keeps the record) and forgets a source on stop, which the
// source sends when it is disabled or destroyed.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(const AudioSource& s);  // (re)starts the source's clip from its beginning
    virtual void stop(const AudioSource& s);  // ends its clip and its one-shots
    virtual void pause(const AudioSource& s, bool paused);
    virtual void oneShot(const AudioSource& s, const AudioClip& clip, float volumeScale);
    virtual void setVolume(const AudioSource& s);
    virtual void setPitch(const AudioSource& s);
    // Whether the source's own clip still plays: looping until stopped, otherwise until its
    // length has passed in game time. One-shots do not count.
    virtual bool isPlaying(const AudioSource& s) const;
    virtual void pauseAll(bool paused);
    virtual void update() {}  // once per frame, for backends that need it
    bool allPaused() const { return allPaused_; }

    // The latest requests (the record keeps at most 10,000 entries of each).
    std::vector<AudioEvent> events;
    // Clips started (play or one-shot), by path, in order.
    std::vector<std::string> played;
    // Every clip ever started, so code can tell whether something just made a sound.
    uint64_t started = 0;

private:
    bool allPaused_ = false;
};

class AudioSource : public Component {
public:
    TC_COMPONENT(AudioSource)
    TC_FIELD(AudioClip*, clip) = nullptr;
    TC_FIELD(float, volume, .range(0, 10)) = 1;  // 0..1
    TC_FIELD(float, pitch, .range(0, 10)) = 1;
    TC_FIELD(bool, loop) = false;
    TC_FIELD(bool, playOnAwake) = false;  // plays whenever it is enabled
    TC_FIELD(bool, mute) = false;

    TC_METHOD_NAMED("Play", play)();    // from the start; needs a clip and an enabled source on an active object
    TC_METHOD_NAMED("Stop", stop)();
    TC_METHOD_NAMED("Pause", pause)();
    TC_METHOD_NAMED("UnPause", unPause)();
    bool isPlaying() const;
    bool isPaused() const { return pausedAt >= 0; }
    void playOneShot(AudioClip* c, float volumeScale = 1);  // overlaps whatever plays
    void setVolume(float v);
    void setPitch(float p);
    void setMute(bool on);
    void setClip(AudioClip* c) { clip = c; }
    float heardVolume() const { return mute ? 0.0f : volume; }

    void onEnable() override;
    void onDisable() override;

    // Device bookkeeping, in seconds of game time. What play started is kept by value, so
    // stopping never reads a clip that its owner may have freed meanwhile.
    std::string playingPath;
    float playingLength = 0;
    double startedAt = -1;  // the last play, −1 when stopped
    double pausedAt = -1;   // −1 unless paused
    bool hasOneShots = false;  // one-shots started since the last stop
};

}  // namespace tc
