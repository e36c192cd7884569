#pragma once
#include <string>
#include <vector>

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
    float volume = 1;
    bool loop = false;
    const AudioSource* source = nullptr;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(const AudioSource& s);
    virtual void stop(const AudioSource& s);
    virtual void oneShot(const AudioSource& s, const AudioClip& clip, float volume);
    virtual void setVolume(const AudioSource& s);
    virtual void setPitch(const AudioSource& s);
    // Whether the device still plays the source's clip (headless: until its length has passed).
    virtual bool isPlaying(const AudioSource& s) const;
    virtual void pauseAll(bool paused);
    std::vector<AudioEvent> events;
    // Clips started (play or one-shot), by path, in order.
    std::vector<std::string> played;
};

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever it is enabled
    bool mute = false;

    void play();
    void stop();
    void pause();
    bool isPlaying() const;
    void playOneShot(AudioClip* c, float volumeScale = 1);
    void setVolume(float v);
    void setPitch(float p);
    void setClip(AudioClip* c) { clip = c; }

    void onEnable() override;
    void onDisable() override;

    // Device bookkeeping.
    double startedAt = -1;  // game time of the last play, −1 when stopped
};

}  // namespace tc
