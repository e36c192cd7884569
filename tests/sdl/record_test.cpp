// A session fed to the window's event handling is recorded as a play script, and the script
// replayed headless ends in the same state, object for object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/record.h"
#include "app/runtime.h"
#include "app/script.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdl/session.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::sdl::test {

namespace fs = std::filesystem;

namespace {

// Everything a player could see or the game could remember.
std::string fingerprint(World& w) {
    // The state becomes plain text so that two worlds can be compared with one string comparison
    // and a mismatch shows the object that differs. Frame count and time are included, so a replay
    // that runs one frame too many fails even if the objects agree.
    std::ostringstream out;
    out << "scene " << w.activeSceneName() << " frame " << w.frameCount() << " time " << w.time() << "\n";
    for (auto& [k, v] : w.prefs().all()) out << "pref " << k << " " << v << "\n";
    // A std::function, because the lambda calls itself for the children; depth becomes the indent,
    // so a changed parent shows up as well as a changed value.
    std::function<void(const Object&, int)> walk = [&](const Object& o, int depth) {
        Vec3 p = o.position();
        char at[64];
        // Four decimals fix the precision of the comparison: positions that differ by less than
        // the rounding print alike.
        std::snprintf(at, sizeof at, "%.4f %.4f", double(p.x), double(p.y));
        out << std::string(size_t(depth), ' ') << o.name << (o.activeSelf() ? "" : " off") << " " << at;
        for (auto& c : o.components()) {
            // Components that are no longer alive are left out, so they cannot make two otherwise
            // equal worlds differ.
            if (!c->alive()) continue;
            out << " [" << c->typeName() << (c->enabled() ? "" : " disabled");
            if (auto* t = dynamic_cast<Text*>(c.get())) out << " " << t->text;
            if (auto* i = dynamic_cast<Image*>(c.get())) out << " " << i->sprite.id << " " << i->fillAmount;
            out << "]";
        }
        out << "\n";
        for (auto& ch : o.children()) walk(*ch, depth + 1);
    };
    for (auto& r : w.sceneRoots()) walk(*r, 0);
    // Kept roots are listed apart from the scene's roots, so both lists must be walked to cover
    // the objects of each.
    for (auto& r : w.keptRoots()) walk(*r, 0);
    return out.str();
}

// A player at the window: mouse clicks and drags, a second finger, keys, a look away.
struct Player {
    // Both are references: the world and the session must outlive the player.
    World& world;
    Session& session;
    static constexpr int kW = 960, kH = 640;

    void send(SDL_Event e) { session.handle(e, kW, kH); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session.step(0.25);  // whatever the clock says, a recorded frame is 1/60 s
    }
    // Finds the first active object of that name and gives its place in window pixels. If there is
    // none, the test is marked as failed and the window's centre is returned, so the session can
    // run on without a null pointer.
    SDL_Point windowPointOf(const std::string& name) {
        Object* found = nullptr;
        world.forEachObject([&](Object& o) { if (!found && o.name == name && o.activeInHierarchy()) found = &o; }, false);
        EXPECT_TRUE(found) << name;
        if (!found || !world.mainCamera()) return {kW / 2, kH / 2};
        Vec3 s = world.mainCamera()->worldToScreen(found->position());
        // Screen y counts up and window y counts down: screen y 600 is window y 40. No letterbox
        // step is needed because the window has the size of the view.
        return {int(s.x), kH - int(s.y)};
    }
    void mouse(Uint32 type, SDL_Point p) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are members of one union, so the coordinates must go into the
        // member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        send(e);
    }
    // A click whose press and release come within one frame, or held for some frames.
    void click(SDL_Point p, int held) {
        mouse(SDL_MOUSEBUTTONDOWN, p);
        // With `held` 0 no frame runs here, so press and release reach the same frame.
        frames(held);
        mouse(SDL_MOUSEBUTTONUP, p);
        frames(1);
    }
    // Presses at `a`, moves in 20 equal steps, one a frame, and releases at `b`. Multiplying
    // before dividing keeps the integer steps even and makes the last one land on `b`. From x 780
    // to 330, the first frame sends 780 - 450 / 40 = 769, then 780 - 450 / 20 = 758.
    void drag(SDL_Point a, SDL_Point b) {
        mouse(SDL_MOUSEBUTTONDOWN, a);
        frames(1);
        for (int i = 1; i <= 20; ++i) {
            // Two motion events a frame: only where the last one went matters.
            mouse(SDL_MOUSEMOTION, {a.x + (b.x - a.x) * (2 * i - 1) / 40, a.y + (b.y - a.y) * (2 * i - 1) / 40});
            mouse(SDL_MOUSEMOTION, {a.x + (b.x - a.x) * i / 20, a.y + (b.y - a.y) * i / 20});
            frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, b);
        frames(1);
    }
    void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One fixed id, so that a down and a later motion belong to the same finger.
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;
        e.tfinger.y = y;
        send(e);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        send(e);
    }
    void focus(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        send(e);
    }
};

}  // namespace

TEST(Record, ARecordedSessionReplaysToTheSameState) {
    fs::path dir = fs::temp_directory_path() / ("tinycare-record-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier run is cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "session.play";
    log::setEcho(false);

    std::string recorded;
    {
        app::Options o;
        o.dataDir = (dir / "data").string();
        std::string error;
        auto world = app::makeGameWorld(o, error);
        ASSERT_TRUE(world) << error;
        // Set before the recorder begins, so that the script can carry it as a starting value; the
        // search for "set pref levelReached 3" below checks this.
        world->prefs().setInt("levelReached", 3);  // progress from earlier play
        app::SessionRecorder recorder;
        ASSERT_TRUE(recorder.open(script.string(), error)) << error;
        recorder.begin(*world, 4242, "tinycare play session.play");
        ASSERT_TRUE(app::loadSceneByNameOrIndex(*world, "menu", error)) << error;
        recorder.startScene("scene menu");
        Session session(*world, true);
        // The recorder hooks in around each frame the session runs, so it must be open and begun
        // before the first step.
        session.recordFrames([&] { recorder.beforeFrame(); }, [&] { recorder.afterFrame(); });
        Player player{*world, session};

        // The script must hold this press as a line ending in "nostep", placed just ahead of
        // "scene menu".
        player.mouse(SDL_MOUSEBUTTONDOWN, {100, 100});  // before the first frame
        player.frames(30);
        player.mouse(SDL_MOUSEBUTTONUP, {100, 100});
        player.frames(1);
        player.click(player.windowPointOf("play"), 0);  // down and up inside one frame
        // 90 recorded frames are 1.5 s of game time, which lets the scene change finish before its
        // name is checked.
        player.frames(90);
        // An ASSERT, because the clicks that follow look for objects of this scene.
        ASSERT_EQ(world->activeSceneName(), "SELECTION");
        player.click(player.windowPointOf("level1"), 3);
        player.frames(400);
        for (int i = 0; i < 6; ++i) {
            player.click({810, 570}, 4);  // the story's next button, wherever it is
            player.frames(80);
        }
        player.drag({780, 180}, {330, 280});
        player.finger(SDL_FINGERDOWN, 0.2f, 0.5f);
        player.frames(5);
        player.finger(SDL_FINGERMOTION, 0.3f, 0.6f);
        player.key(SDL_KEYDOWN, SDLK_SPACE);
        player.frames(3);
        player.focus(SDL_WINDOWEVENT_FOCUS_LOST);  // releases the finger and the key; no frames run meanwhile
        player.frames(50);
        player.focus(SDL_WINDOWEVENT_FOCUS_GAINED);
        player.drag({780, 320}, {330, 330});
        player.frames(200);
        player.key(SDL_KEYDOWN, SDLK_ESCAPE);
        player.frames(2);
        player.key(SDL_KEYUP, SDLK_ESCAPE);
        player.frames(120);
        recorder.finish();
        // Taken after the last frame and while the world still exists; beyond this block, just
        // this text and the script file are left to compare with.
        recorded = fingerprint(*world);
    }
    std::ifstream in(script);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("seed 4242\n"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("set pref levelReached 3\n"), std::string::npos);
    EXPECT_NE(text.find(" nostep\nscene menu\n"), std::string::npos) << "input before the first frame goes with it";
    EXPECT_NE(text.find("expect scene SELECTION\n"), std::string::npos);

    app::PlayOptions po;
    po.seed = 1;  // the script's own seed wins
    app::PlaySession replay(po, script);
    ASSERT_TRUE(replay.start());
    std::istringstream lines(text);
    std::string line;
    int number = 0, passed = 0, failed = 0;
    while (std::getline(lines, line)) {
        // Lines are numbered from 1. Outcomes other than Passed and Failed are not counted.
        auto r = replay.line(++number, line);
        passed += r == app::PlaySession::Outcome::Passed;
        failed += r == app::PlaySession::Outcome::Failed;
    }
    EXPECT_EQ(failed, 0);
    EXPECT_GE(passed, 3) << "the scene changes and the settings at the end are checked";
    // The real proof: the replay's world, built from the script alone, must print the same text as
    // the recorded one.
    EXPECT_EQ(fingerprint(replay.world()), recorded);
    fs::remove_all(dir);
}

}  // namespace tc::sdl::test
