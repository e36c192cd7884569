#pragma once
// A small world for the menu, level-flow and shop tests: three named scenes that each build one
// marker object, a main camera, and helpers to run frames and read the debug log.
#include <string>
#include <string_view>

#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"

namespace flowtest {

inline tc::AudioClip kClick{"sounds/click.wav"}, kGrid{"sounds/grid.wav"}, kExercise{"sounds/exercise.wav"};

struct FlowWorld : tc::World {
    FlowWorld() {
        tc::registerAllTypes();
        tc::log::setEcho(false);
        tc::log::clear();
        setBuildList({"menu", "SELECTION", "medicine"});
        setSceneLoader([](tc::World& w, const std::string& name) {
            w.createObject("scene " + name);
            return true;
        });
        loadSceneNow("menu");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / 60.0);
    }
    tc::Camera* addCamera() {
        tc::Object* o = createObject("Main Camera");
        o->tag = "MainCamera";
        o->localPosition = {0, 0, -10};
        return o->add<tc::Camera>();
    }
    // The sound service with the cues the menus use, and a message-box source that starts off.
    tc::SoundManager* addSound() {
        tc::Object* o = createObject("SoundManager");
        o->add<tc::AudioSource>();
        auto* sm = o->add<tc::SoundManager>();
        sm->buttonClick = &kClick;
        sm->gridClick = &kGrid;
        sm->exerciseSound = &kExercise;
        sm->backgroundLoop = createObject("music", o)->add<tc::AudioSource>();
        sm->messageBox = createObject("messageBox", o)->add<tc::AudioSource>();
        sm->messageBox->setEnabled(false);
        return sm;
    }
    int played(const tc::AudioClip& clip) {
        int n = 0;
        for (auto& path : audio().played) n += path == clip.path;
        return n;
    }
    static int logged(std::string_view text, bool error = false) {
        int n = 0;
        for (auto& line : tc::log::lines())
            if (line.text == text && line.error == error) ++n;
        return n;
    }
};

}  // namespace flowtest
