#pragma once
// A world for activity tests: 1/60 s frames, a sound service with three cues, objects built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/events.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::test {

inline constexpr int kFps = 60;
inline int framesFor(double seconds) { return int(std::lround(seconds * kFps)); }

// Clips outlive the world that plays them: this base is destroyed after the world.
struct TestClips {
    AudioClip gridClick{"grid"}, popUpClose{"close"}, buttonClick{"click"}, itemPlaced{"placed"};
};

struct ActivityWorld : TestClips, World {

    ActivityWorld() {
        registerAllTypes();
        log::clear();
        log::setEcho(false);
        Object* s = createObject("SoundManager");
        s->add<AudioSource>();
        beginBatch();
        auto* sound = s->add<SoundManager>();
        sound->gridClick = &gridClick;
        sound->PopUpClose = &popUpClose;
        sound->buttonClick = &buttonClick;
        endBatch();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / kFps);
    }
    void seconds(double s) { frames(framesFor(s)); }

    Object* make(const std::string& name, Object* parent = nullptr, bool active = true) {
        return createObject(name, parent, active);
    }
    // An object with a part of type T, switched on or off.
    template <class T> Object* with(const std::string& name, bool enabled, Object* parent = nullptr, bool active = true) {
        Object* o = createObject(name, parent, active);
        o->add<T>()->setEnabled(enabled);
        return o;
    }
    // Adds a component and sets its fields before any of its hooks run.
    template <class T, class F> T* attach(Object* o, F setFields) {
        beginBatch();
        T* c = o->add<T>();
        setFields(*c);
        endBatch();
        return c;
    }

    int played(const std::string& clip) const {
        auto& p = const_cast<ActivityWorld*>(this)->audio().played;
        return int(std::count(p.begin(), p.end(), clip));
    }
    void select(Object* o) { events().setSelected(o); }
    // Makes the named button (found, or made when the scene has none) the event system's
    // current selection, as a press on it would, for a handler that dispatches on the name.
    void selectNamed(const std::string& name) {
        Object* b = findAny(name);
        select(b ? b : make(name));
    }
    int errorLines() const {
        auto& l = log::lines();
        return int(std::count_if(l.begin(), l.end(), [](const log::Line& x) { return x.error; }));
    }
};

template <class T> bool isEnabled(const Object* o) {
    auto* c = o->get<T>();
    return c && c->enabled();
}

inline bool shown(const Object* o) { return o->activeInHierarchy(); }

// Checks each object is shown (active in hierarchy) or hidden as listed; a failure names the
// object and the caller's line.
// (The builtins rather than std::source_location: the browser build's library has none.)
inline void expectShown(std::initializer_list<std::pair<const Object*, bool>> states,
                        const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    testing::ScopedTrace trace(file, line, "expectShown");
    for (auto [o, on] : states) EXPECT_EQ(shown(o), on) << o->name << (on ? " is hidden" : " is shown");
}

}  // namespace tc::test
