#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/binding.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

// One animated property of one object (the animator's own or a child by path).
struct AnimTrack {
    std::string path;  // "" = the animator's object, else a child path "a/b"
    enum Property { PositionX, PositionY, Rotation, ScaleX, ScaleY, Scale, Alpha, SpriteProp, Active } property;
    struct Key {
        float time = 0;
        float value = 0;
        Sprite sprite;  // SpriteProp
    };
    std::vector<Key> keys;  // by time
};

struct AnimEvent {
    float time = 0;
    Binding call;  // target defaults to the animator's object
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
};

// Plays keyframed clips. Enabling it plays the default clip from the start. A bool parameter
// switches to the clip bound to it while it is true (and back to the default when false).
class Animator : public Component {
public:
    std::vector<AnimClip> clips;
    std::string defaultClip;  // empty: the first clip
    std::map<std::string, std::string> boolClips;  // parameter -> clip played while true
    float speed = 1;

    void setBool(const std::string& param, bool value);
    bool getBool(const std::string& param) const;
    void play(const std::string& clip);  // from the start
    const std::string& currentClip() const { return current_; }
    float clipTime() const { return time_; }

    void onEnable() override;
    void update() override;

private:
    void apply(const AnimClip& c, float t);
    const AnimClip* findClip(const std::string& n) const;
    std::map<std::string, bool> params_;
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
};

// A motion set up in content, started from the beginning whenever the component is enabled.
class Tween : public Component {
public:
    enum Kind { Move, Scale, Rotate, Fade, Punch };
    int kind = Move;      // Kind
    Vec3 from, to;        // Move: local positions; Scale: scales; Rotate: x = degrees; Fade: x = alpha
    bool relative = true;  // Move/Rotate: from/to are offsets from where the object stood when enabled
    float duration = 1;
    float delay = 0;
    enum LoopMode { Once, Loop, PingPong };
    int loop = PingPong;
    enum Ease { Linear, InOut };
    int ease = InOut;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float t_ = 0;
    Vec3 basePos_;
    float baseRot_ = 0;
    Vec3 baseScale_{1, 1, 1};
    bool haveBase_ = false;
};

// A simple burst-and-stream effect. The front end draws its live particles.
class ParticleSystem : public Component {
public:
    Sprite sprite{"emoji:✨", {64, 64}};
    Color color{1, 1, 1, 1};
    int burst = 12;             // particles at play
    float rate = 0;             // particles per second while playing
    float lifetime = 1;
    float speed = 2;            // world units per second
    float size = 0.4f;          // world units
    float duration = 1;         // seconds of emission; looping repeats
    bool looping = false;
    bool playOnAwake = true;
    float gravity = 0;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void play();
    void stop();   // no new particles; live ones finish
    void clear();  // remove live particles
    bool isPlaying() const;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void emit(int n);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitTime_ = 0, emitAccum_ = 0;
};

}  // namespace tc
