// `tinycare` without a command: the game in a window (or, with --screenshot, a picture of it).
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "app/commands.h"
#include "app/record.h"
#include "app/runtime.h"
#include "game/register.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdl/frontend.h"
#include "platform/world.h"

namespace tc::app {

namespace {

// "--scene" is a build-list name or index, or a scene file of its own (a fixture, a level in the making).
bool startScene(World& world, ContentLibrary& content, const std::string& scene, std::string& error) {
    std::filesystem::path file(scene);
    if (file.extension() != ".json") return loadSceneByNameOrIndex(world, scene.empty() ? "0" : scene, error);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no scene file " + scene;
        return false;
    }
    std::string name = file.stem().string();
    content.addSceneFile(name, file);
    if (!world.loadSceneNow(name)) {
        error = "scene file " + scene + " could not be loaded";
        return false;
    }
    return true;
}

// --record: the session is written down as a play script. False after one log line.
bool startRecording(const WindowOptions& o, World& world, const std::filesystem::path& contentDir, SessionRecorder& recorder) {
    // The mouse without touch moves a pointer that play scripts do not speak of.
    if (!o.screenshot.empty() || o.noMouseTouch) {
        log::error("--record records a session in the window, with the mouse as a finger: not with --screenshot or --no-mouse-touch");
        return false;
    }
    std::string error;
    if (!recorder.open(o.record, error)) {
        log::error(error);
        return false;
    }
    std::string hint = "tinycare play ";
    if (!o.common.contentDir.empty()) hint += "--content " + SessionRecorder::word(contentDir.string()) + " ";
    recorder.begin(world, std::random_device{}(), hint + SessionRecorder::word(o.record));
    return true;
}

// The recording's first line: the scene the window started in, as a script would start it.
void recordStartingScene(const WindowOptions& o, World& world, SessionRecorder& recorder) {
    std::filesystem::path file(o.scene);
    if (file.extension() == ".json")
        recorder.startScene("open " + SessionRecorder::word(std::filesystem::absolute(file).string()));
    else
        recorder.startScene("scene " + SessionRecorder::word(world.activeSceneName()));
}

sdl::FrontendOptions frontendOptions(const WindowOptions& o, const std::filesystem::path& contentDir, SessionRecorder* recorder) {
    sdl::FrontendOptions fo;
    fo.contentDir = contentDir;
    fo.phone = o.phone;
    fo.mouseIsTouch = !o.noMouseTouch;
    fo.quitAfterSeconds = o.quitAfter;
    if (recorder) {
        fo.beforeFrame = [recorder] { recorder->beforeFrame(); };
        fo.afterFrame = [recorder] { recorder->afterFrame(); };
    }
    return fo;
}

}  // namespace

int runWindow(const WindowOptions& o) {
    log::setEchoErrorsOnly(!o.verbose);
    std::string error;
    std::shared_ptr<ContentLibrary> content;
    std::unique_ptr<World> world = makeGameWorld(o.common, error, &content);
    if (!world) {
        // Still a window: the empty scene, so a broken install shows something and says why.
        log::error("no game content (" + error + "): showing an empty scene");
        registerAllTypes();
        world = std::make_unique<World>();
    }
    std::filesystem::path contentDir = resolveContentDir(o.common.contentDir);
    world->input().platform = o.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;

    const bool recording = !o.record.empty();
    SessionRecorder recorder;
    if (recording && !startRecording(o, *world, contentDir, recorder)) return 2;

    if (o.screenshot.empty()) sdl::startSound(*world, contentDir);  // a picture needs no sound
    bool sceneStarted = content && startScene(*world, *content, o.scene, error);
    if (content && !sceneStarted) log::error(error + ": showing an empty scene");
    if (sceneStarted && recording) recordStartingScene(o, *world, recorder);

    // A picture of the empty scene is still written, but a script asking for it hears of the failure.
    if (!o.screenshot.empty()) return sdl::saveScreenshot(*world, contentDir, o.frames, o.screenshot) && sceneStarted ? 0 : 1;
    int rc = sdl::runWindow(*world, frontendOptions(o, contentDir, recording ? &recorder : nullptr));
    if (recording) {
        recorder.finish();
        std::printf("session recorded in %s\n", o.record.c_str());
    }
    return rc;
}

}  // namespace tc::app
