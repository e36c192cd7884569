/*
 * Plays keyframed clips on an object and its children. play() picks a clip by name and rewinds the
 * clip time; update() advances that time, writes the pose through apply() and then fires the
 * events it crossed. setBool() and onEnable() pick the clip from the bool parameters. An event may
 * call play() in the middle of a pass, so generation_ tells the running pass that its clip was
 * replaced.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

namespace {

// A loop that runs this many passes in one frame has fallen far behind; the rest are skipped.
constexpr int kMaxPassesPerFrame = 8;

// Outside the keys the nearest end value holds. Between keys at 0 and 2 seconds with values 0 and
// 10, t = 0.5 gives 2.5, or 0 with step set.
float sample(const std::vector<AnimTrack::Key>& keys, float t, bool step) {
    TC_ASSERT(!keys.empty(), "apply() samples only tracks with keys");
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    // The end checks leave t before the last key's time, so the scan stops short of that key and i
    // + 1 is in range.
    const auto& a = keys[i];
    const auto& b = keys[i + 1];
    if (step || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
}

// Before the first key this gives the first sprite. The reference points into the clip's keys.
const Sprite& sampleSprite(const std::vector<AnimTrack::Key>& keys, float t) {
    TC_ASSERT(!keys.empty(), "apply() samples only tracks with keys");
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    return keys[i].sprite;
}

// Tells the caller whether the value changed, so an unchanged alpha does not mark the object's
// look again.
bool setFloat(float& slot, float v) {
    if (slot == v) return false;
    slot = v;
    return true;
}

}  // namespace

// ---------------------------------------------------------------- playing

const AnimClip* Animator::findClip(const std::string& n) const {
    for (auto& c : clips)
        if (c.name == n) return &c;
    return nullptr;
}

// With several parameters true, the one whose name sorts first wins, as boolClips is an ordered
// map.
std::string Animator::clipForParameters() const {
    for (auto& [param, clip] : boolClips)
        if (getBool(param)) return clip;
    if (!defaultClip.empty()) return defaultClip;
    return clips.empty() ? std::string() : clips.front().name;
}

void Animator::setBool(const std::string& param, bool value) {
    bool was = getBool(param);
    // Stored even while the animator is off; onEnable() then picks the clip from it.
    params_[param] = value;
    if (was == value || !isActiveAndEnabled()) return;
    auto it = boolClips.find(param);
    if (it == boolClips.end()) return;
    // Turning false matters only if this parameter's clip is the one playing, and another
    // parameter that is still true may supply the next clip.
    if (value) play(it->second);
    else if (current_ == it->second) play(clipForParameters());
}

bool Animator::getBool(const std::string& param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second;
}

// An unknown name leaves the current clip running. An empty name on an animator without clips is
// no error, since onEnable() passes just that.
void Animator::play(const std::string& name) {
    const AnimClip* c = findClip(name);
    if (!c) {
        if (!clips.empty() || !name.empty())
            log::error("Animator on \"" + object().name + "\": no clip \"" + name + "\"");
        return;
    }
    current_ = name;
    time_ = 0;
    finished_ = false;
    passStart_ = true;
    ++generation_;
    // Only the pose is written now; events at time 0 wait for the next update(), which passStart_
    // lets them pass.
    if (isActiveAndEnabled()) apply(*c, 0);
}

void Animator::onEnable() { play(clipForParameters()); }

void Animator::update() {
    const AnimClip* c = findClip(current_);
    if (!c || finished_) return;
    float dt = world().deltaTime() * std::max(0.0f, speed);
    // With time stopped there is nothing to do, except that a fresh pass still goes on to fire its
    // events at time 0.
    if (dt <= 0 && !passStart_) return;
    unsigned gen = generation_;
    float from = time_;
    float to = time_ + dt;

    if (c->length <= 0 || (!c->loop && to >= c->length)) {
        time_ = std::max(0.0f, c->length);
        // Set before the events fire: an event that calls play() clears it again, and setting it
        // afterwards would freeze the new clip.
        finished_ = true;
        apply(*c, time_);
        fireEvents(*c, from, time_, gen);
        return;
    }
    if (to < c->length) {
        time_ = to;
        apply(*c, time_);
        fireEvents(*c, from, to, gen);
        return;
    }
    // A looping clip wraps: the events of every pass crossed fire, the pose lands at the end time.
    int passes = int(to / c->length);
    // With length 2, time 1.5 and dt 3, to is 4.5 and passes is 2, so the pose lands at 0.5.
    // Events fire over (1.5, 2], then [0, 2], then [0, 0.5].
    time_ = to - float(passes) * c->length;
    apply(*c, time_);
    for (int p = 0; p < std::min(passes, kMaxPassesPerFrame); ++p) {
        if (!fireEvents(*c, from, c->length, gen)) return;
        from = 0;
        passStart_ = true;
    }
    fireEvents(*c, 0, time_, gen);
}

// Fires the events in (from, to] — or [from, to] at the start of a pass. Returns false when an
// event switched clips or turned the animator off, which ends this pass.
bool Animator::fireEvents(const AnimClip& c, float from, float to, unsigned generation) {
    bool inclusive = passStart_;
    passStart_ = false;
    for (size_t i = 0; i < c.events.size(); ++i) {
        const AnimEvent& e = c.events[i];
        // Events are in time order, so no later one can be due.
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !inclusive)) continue;
        if (e.call.target.isSet()) {
            invokeBinding(e.call);  // the clip's own copy, so a gone target is reported once
        } else {
            // A copy takes the animator's object as target, so the clip's own binding stays
            // without one.
            Binding b = e.call;
            b.target = &object();
            invokeBinding(b);
        }
        if (generation != generation_ || !alive() || !isActiveAndEnabled()) return false;
    }
    return true;
}

Object* Animator::trackTarget(const AnimTrack& tr) {
    if (tr.path.empty()) return &object();
    if (Object* o = object().findChild(tr.path)) return o;
    // insert() reports true only for a path not seen before, which keeps a missing child from
    // logging every frame.
    if (missingPaths_.insert(tr.path).second)
        log::error("Animator on \"" + object().name + "\": no child \"" + tr.path + "\" to animate");
    return nullptr;
}

// Transform writes reach the draw list by themselves; a renderer's alpha is noted here.
void Animator::apply(const AnimClip& c, float t) {
    for (const AnimTrack& tr : c.tracks) {
        if (tr.keys.empty()) continue;
        Object* o = trackTarget(tr);
        if (!o) continue;
        switch (tr.property) {
            case AnimTrack::PositionX: o->localPosition.x = sample(tr.keys, t, false); break;
            case AnimTrack::PositionY: o->localPosition.y = sample(tr.keys, t, false); break;
            case AnimTrack::Rotation: o->localRotation = sample(tr.keys, t, false); break;
            case AnimTrack::ScaleX: o->localScale.x = sample(tr.keys, t, false); break;
            case AnimTrack::ScaleY: o->localScale.y = sample(tr.keys, t, false); break;
            case AnimTrack::Scale: {
                float v = sample(tr.keys, t, false);
                o->localScale.x = v;
                o->localScale.y = v;
                break;
            }
            case AnimTrack::Alpha: {
                float a = sample(tr.keys, t, false);
                for (auto& comp : o->components()) {
                    if (auto* g = dynamic_cast<Graphic*>(comp.get())) g->setAlpha(a);
                    else if (auto* r = dynamic_cast<SpriteRenderer*>(comp.get()); r && setFloat(r->color.a, a)) world().noteLook(*o);
                }
                break;
            }
            case AnimTrack::SpriteProp: {
                const Sprite& s = sampleSprite(tr.keys, t);
                // Setting only a different sprite spares the renderers a write on each frame
                // between keys.
                if (auto* img = o->get<Image>(); img && !(img->sprite == s)) img->setSprite(s);
                if (auto* r = o->get<SpriteRenderer>(); r && !(r->sprite == s)) r->setSprite(s);
                break;
            }
            case AnimTrack::Active: o->setActive(sample(tr.keys, t, true) >= 0.5f); break;
        }
    }
}

}  // namespace tc
