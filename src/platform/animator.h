#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/binding.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

class ContentResolver;

// One animated property of one object (the animator's own or a child by path).
struct AnimTrack {
    std::string path;  // "" = the animator's object, else a child path "a/b"
    enum Property { PositionX, PositionY, Rotation, ScaleX, ScaleY, Scale, Alpha, SpriteProp, Active } property = PositionX;
    struct Key {
        float time = 0;
        float value = 0;  // Active: 0 or 1
        Sprite sprite;    // SpriteProp
    };
    std::vector<Key> keys;  // by time
};

struct AnimEvent {
    float time = 0;
    Binding call;  // a null target means the animator's object
};

struct AnimClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // by time
};

// Plays keyframed clips. Enabling it plays the default clip from the start; disabling it
// stops it where it is. Numbers are interpolated linearly between keys, sprites and active
// flags step. A clip that does not loop holds its last pose and stops writing. A bool
// parameter bound in boolClips plays its clip from the start when it turns true and goes
// back to the default clip when it turns false. Each event fires once per pass of the clip,
// in the frame whose clip time reaches it.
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
    // True while the current clip still moves (a looping clip always; a held one no more).
    bool isPlaying() const { return isActiveAndEnabled() && !finished_ && findClip(current_); }

    void onEnable() override;
    void update() override;

private:
    void apply(const AnimClip& c, float t);
    bool fireEvents(const AnimClip& c, float from, float to, unsigned generation);
    const AnimClip* findClip(const std::string& n) const;
    std::string clipForParameters() const;
    Object* trackTarget(const AnimTrack& tr);
    std::map<std::string, bool> params_;
    std::set<std::string> missingPaths_;  // reported once
    std::string current_;
    float time_ = 0;
    bool finished_ = false;
    bool passStart_ = true;    // events at the very start of a pass still fire
    unsigned generation_ = 0;  // bumped by play(), so an event that switches clips ends the old pass
};

// Content shapes of the animator's custom fields (see docs/content-format.md). They return ""
// on success, else a reason starting with the place inside the field ("[0].tracks[1]: …").
std::string parseAnimatorClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
std::string parseAnimatorBoolClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
// Points event targets and object arguments into a copied tree.
void remapAnimatorClips(std::vector<AnimClip>& clips, const std::function<Object*(Object*)>& map);

// A motion set up in content, started from the beginning whenever the component is enabled.
// Disabling it stops the motion and leaves the object where it is.
class Tween : public Component {
public:
    enum Kind { Move, Scale, Rotate, Fade, Punch };
    int kind = Move;  // Kind
    // Move: local positions; Scale: scales; Rotate: x = degrees; Fade: x = alpha;
    // Punch: `to` is how far the scale swells before it springs back to where it was.
    Vec3 from, to;
    // Move/Rotate: from/to are offsets from where the object stood when the tween first ran;
    // Scale: factors of the scale it had then. Fade and Punch ignore it.
    bool relative = true;
    float duration = 1;
    float delay = 0;  // before the first pass only
    enum LoopMode { Once, Loop, PingPong };
    int loop = PingPong;
    enum Ease { Linear, InOut, In, Out, OutBack };
    int ease = InOut;

    // Where the motion stands, 0..1 of one pass, after easing (for tests and tools).
    float progress() const { return progress_; }
    bool isPlaying() const { return isActiveAndEnabled() && !done_; }

    void onEnable() override;
    void update() override;

private:
    void apply(float eased, float raw);
    float t_ = 0;
    float progress_ = 0;
    bool done_ = false;
    Vec3 basePos_;
    float baseRot_ = 0;
    Vec3 baseScale_{1, 1, 1};
    bool haveBase_ = false;
};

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
