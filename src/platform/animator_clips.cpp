// The content shapes of the animator's clips and bool clips.
#include "platform/animator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>

#include "platform/content/limits.h"
#include "platform/content/resolver.h"

namespace tc {

namespace {

// Maps the property names used in content to the enum. The error text in parseTrack() repeats
// these names, so a new property must be added in both places, and apply() needs a case for it.
const std::pair<const char*, AnimTrack::Property> kProperties[] = {
    {"positionX", AnimTrack::PositionX}, {"positionY", AnimTrack::PositionY}, {"rotation", AnimTrack::Rotation},
    {"scale", AnimTrack::Scale},         {"scaleX", AnimTrack::ScaleX},       {"scaleY", AnimTrack::ScaleY},
    {"alpha", AnimTrack::Alpha},         {"sprite", AnimTrack::SpriteProp},   {"active", AnimTrack::Active},
};

std::string at(const std::string& place, const std::string& reason) { return place + ": " + reason; }

// Upper limit for key times, event times and clip lengths alike; the error texts spell it out as
// 10000.
constexpr double kMaxClipSeconds = 1e4;

// contentNumber() returns an empty string on success. Booleans become 1 or 0 and are accepted only
// for active tracks, where apply() compares the value with 0.5.
bool readNumber(const nlohmann::json& v, bool allowBool, float& out) {
    if (v.is_number()) return contentNumber(v, out).empty();
    if (allowBool && v.is_boolean()) { out = v.get<bool>() ? 1.0f : 0.0f; return true; }
    return false;
}

// Times first, so keys and events can be stored in time order before anything points into them.
std::string readTimes(const nlohmann::json& list, const std::string& place, bool pairs, std::vector<float>& times) {
    // The times come out in file order, one per entry, so times[i] belongs to list[i]. Only keys
    // may use the short [time, value] form; events must be objects.
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& k = list[i];
        std::string p = place + "[" + std::to_string(i) + "]";
        const nlohmann::json* t = nullptr;
        if (pairs && k.is_array()) {
            if (k.size() != 2) return at(p, "a key is [time, value]");
            t = &k[0];
        } else if (k.is_object() && k.contains("time")) {
            t = &k["time"];
        } else {
            return at(p, pairs ? "a key is [time, value] or {\"time\": …, \"value\": …}" : "an event needs \"time\"");
        }
        float time = 0;
        if (!contentNumber(*t, time, 0, kMaxClipSeconds).empty()) return at(p, "time must be a number of seconds 0..10000");
        times.push_back(time);
    }
    return "";
}

// Returns indices, not times: times 2, 0, 1 give 1, 2, 0. The stable sort keeps entries with equal
// times in file order, so such events fire as written, and of such keys the later one takes over
// from that time on.
std::vector<size_t> timeOrder(const std::vector<float>& times) {
    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
    return order;
}

// Reads the plain fields first and the keys last, because what a key must hold depends on the
// property, which may stand after the keys in the object.
std::string parseTrack(AnimTrack& tr, const nlohmann::json& j, const std::string& place, ContentResolver& r) {
    if (!j.is_object()) return at(place, "a track is an object");
    bool haveProperty = false;
    for (auto& [key, v] : j.items()) {
        if (key == "path") {
            if (!v.is_string()) return at(place + ".path", "expected a child path");
            tr.path = v.get<std::string>();
        } else if (key == "property") {
            std::string name = v.is_string() ? v.get<std::string>() : "";
            auto it = std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& p) { return name == p.first; });
            if (it == std::end(kProperties))
                return at(place + ".property", "expected one of positionX, positionY, rotation, scale, scaleX, scaleY, alpha, sprite, active");
            tr.property = it->second;
            haveProperty = true;
        } else if (key != "keys") {
            return at(place, "unknown track field \"" + key + "\"");
        }
    }
    if (!haveProperty) return at(place, "a track needs \"property\"");
    // An empty list is refused because the length calculation in parseAnimatorClips() takes the
    // last key of each track.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return at(place + ".keys", "a track needs a list of keys");
    const auto& keys = j["keys"];
    std::vector<float> times;
    if (auto e = readTimes(keys, place + ".keys", true, times); !e.empty()) return e;
    bool isSprite = tr.property == AnimTrack::SpriteProp;
    bool isFlag = tr.property == AnimTrack::Active;
    auto order = timeOrder(times);
    // Sized once up front, so that the sprite slots handed to the resolver do not move while the
    // rest is read.
    tr.keys.assign(keys.size(), {});
    for (size_t n = 0; n < order.size(); ++n) {
        // n is the slot in time order and i the place in the file. Messages use i, so they point
        // at the key as its author wrote it.
        size_t i = order[n];
        const auto& k = keys[i];
        std::string p = place + ".keys[" + std::to_string(i) + "]";
        AnimTrack::Key& out = tr.keys[n];
        out.time = times[i];
        const nlohmann::json* v = nullptr;
        if (k.is_array()) {
            v = &k[1];
        } else {
            for (auto& [field, x] : k.items())
                if (field != "time" && field != "value" && field != "sprite") return at(p, "unknown key field \"" + field + "\"");
            const char* name = isSprite ? "sprite" : "value";
            if (!k.contains(name)) return at(p, std::string("a key needs \"") + name + "\"");
            v = &k[name];
        }
        if (isSprite) {
            if (auto e = r.sprite(*v, out.sprite); !e.empty()) return at(p, e);
        } else if (!readNumber(*v, isFlag, out.value)) {
            return at(p, isFlag ? "expected true or false" : "expected a number within ±1000000");
        }
    }
    return "";
}

// Reads the times first, then fills the slots in time order, which fireEvents() relies on when it
// stops at the first event that is not yet due.
std::string parseEvents(AnimClip& c, const nlohmann::json& list, const std::string& place, ContentResolver& r) {
    if (!list.is_array()) return at(place, "expected a list of events");
    std::vector<float> times;
    if (auto e = readTimes(list, place, false, times); !e.empty()) return e;
    auto order = timeOrder(times);
    c.events.assign(list.size(), {});  // sized before the resolver keeps slots in it
    for (size_t n = 0; n < order.size(); ++n) {
        size_t i = order[n];
        std::string p = place + "[" + std::to_string(i) + "]";
        // Collects the binding's own fields without the time, so that bindingRef() gets only what
        // describes the call.
        nlohmann::json call = nlohmann::json::object();
        for (auto& [key, v] : list[i].items()) {
            if (key == "time") continue;
            if (key != "component" && key != "method" && key != "arg" && key != "target")
                return at(p, "unknown event field \"" + key + "\"");
            call[key] = v;
        }
        if (!call.contains("component") || !call.contains("method")) return at(p, "an event needs \"component\" and \"method\"");
        AnimEvent& e = c.events[n];
        e.time = times[i];
        // An event without a target is given the resolver's own object before the rest of the
        // binding is read.
        if (!call.contains("target")) e.call.target = r.self();
        if (auto err = r.bindingRef(call, e.call); !err.empty()) return at(p, err);
    }
    return "";
}

}  // namespace

// Replaces the clips. A failure returns at once, and a.clips then holds what was read up to that
// point, so the caller must heed the returned reason.
std::string parseAnimatorClips(Animator& a, const nlohmann::json& j, ContentResolver& r) {
    if (!j.is_array()) return "expected a list of clips";
    a.clips.clear();
    a.clips.resize(j.size());  // sized before the resolver keeps slots in it
    for (size_t ci = 0; ci < j.size(); ++ci) {
        const auto& cj = j[ci];
        std::string place = "[" + std::to_string(ci) + "]";
        if (!cj.is_object()) return at(place, "a clip is an object");
        AnimClip& c = a.clips[ci];
        bool haveLength = false;
        for (auto& [key, v] : cj.items()) {
            if (key == "name") {
                if (!v.is_string() || v.get<std::string>().empty()) return at(place + ".name", "expected a clip name");
                c.name = v.get<std::string>();
            } else if (key == "length") {
                if (!contentNumber(v, c.length, 0, kMaxClipSeconds).empty()) return at(place + ".length", "expected seconds 0..10000");
                haveLength = true;
            } else if (key == "loop") {
                if (!v.is_boolean()) return at(place + ".loop", "expected true or false");
                c.loop = v.get<bool>();
            } else if (key != "tracks" && key != "events") {
                return at(place, "unknown clip field \"" + key + "\"");
            }
        }
        if (c.name.empty()) return at(place, "a clip needs \"name\"");
        // findClip() returns the first match, so a second clip of the same name could not be
        // reached. Comparing with the earlier clips is enough, as each later one makes its own
        // check.
        for (size_t k = 0; k < ci; ++k)
            if (a.clips[k].name == c.name) return at(place + ".name", "clip \"" + c.name + "\" appears twice");
        if (cj.contains("tracks")) {
            const auto& tj = cj["tracks"];
            if (!tj.is_array()) return at(place + ".tracks", "expected a list of tracks");
            // Sized before parsing, since growing the list later would move the tracks whose key
            // slots the resolver was given.
            c.tracks.resize(tj.size());
            for (size_t ti = 0; ti < tj.size(); ++ti)
                if (auto e = parseTrack(c.tracks[ti], tj[ti], place + ".tracks[" + std::to_string(ti) + "]", r); !e.empty()) return e;
        }
        if (cj.contains("events"))
            if (auto e = parseEvents(c, cj["events"], place + ".events", r); !e.empty()) return e;
        // Without a length the clip lasts until its last key or event.
        float last = 0;
        // Keys are stored in time order and parseTrack() refuses an empty list, so back() exists
        // and is the track's latest key.
        for (auto& tr : c.tracks) last = std::max(last, tr.keys.back().time);
        for (auto& e : c.events) last = std::max(last, e.time);
        // With the last key at 1.5 and an event at 2, a clip without a length lasts 2 seconds,
        // while a given length of 1 is an error. A clip with neither keys nor events gets 0, and
        // update() finishes it on its first pass.
        if (!haveLength) c.length = last;
        else if (last > c.length) return at(place + ".length", "a key or event lies beyond the clip's length");
    }
    return "";
}

// Checks only that each clip is a string, not that such a clip exists; play() logs a name it
// cannot find.
std::string parseAnimatorBoolClips(Animator& a, const nlohmann::json& j, ContentResolver&) {
    if (!j.is_object()) return "expected {\"parameter\": \"clip\", …}";
    a.boolClips.clear();
    for (auto& [param, clip] : j.items()) {
        if (!clip.is_string()) return "[" + param + "]: expected a clip name";
        a.boolClips[param] = clip.get<std::string>();
    }
    return "";
}

// Works in place on clips that were already copied, asking map for the new object behind each
// reference. References for which peek() gives null stay as they are, as do arguments that hold
// something other than an object.
void remapAnimatorClips(std::vector<AnimClip>& clips, const std::function<Object*(Object*)>& map) {
    for (auto& c : clips)
        for (auto& e : c.events) {
            if (Object* t = e.call.target.peek()) e.call.target = map(t);
            if (auto* o = std::get_if<Ref<Object>>(&e.call.arg))
                if (Object* a = o->peek()) *o = map(a);
        }
}

}  // namespace tc
