#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/binding.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace tc {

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

class Animator;
class ContentResolver;

// Content shapes of the animator's custom fields (see docs/content-format.md). They return ""
// on success, else a reason starting with the place inside the field ("[0].tracks[1]: …").
std::string parseAnimatorClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
std::string parseAnimatorBoolClips(Animator& a, const nlohmann::json& j, ContentResolver& r);
// Points event targets and object arguments into a copied tree.
void remapAnimatorClips(std::vector<AnimClip>& clips, const std::function<Object*(Object*)>& map);

// Plays keyframed clips. Enabling it plays the default clip from the start; disabling it
// stops it where it is. Numbers are interpolated linearly between keys, sprites and active
// flags step. A clip that does not loop holds its last pose and stops writing. A bool
// parameter bound in boolClips plays its clip from the start when it turns true and goes
// back to the default clip when it turns false. Each event fires once per pass of the clip,
// in the frame whose clip time reaches it.
class Animator : public Component {
public:
    TC_COMPONENT(Animator)
    TC_CUSTOM_FIELD(std::vector<AnimClip>, clips, parseAnimatorClips, remapAnimatorClips);
    TC_FIELD(std::string, defaultClip);  // empty: the first clip
    using BoolClips = std::map<std::string, std::string>;  // parameter -> clip played while true
    TC_CUSTOM_FIELD(BoolClips, boolClips, parseAnimatorBoolClips);
    TC_FIELD(float, speed, .range(-100, 100)) = 1;

    void setBool(const std::string& param, bool value);
    bool getBool(const std::string& param) const;
    TC_METHOD_NAMED("Play", play)(const std::string& clip);  // from the start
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

}  // namespace tc
