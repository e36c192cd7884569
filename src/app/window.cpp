// `tinycare` without a command: the game in a window (or, with --screenshot, a picture of it).
#include <filesystem>
#include <string>

#include "app/commands.h"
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
    if (o.screenshot.empty()) sdl::startSound(*world, contentDir);  // a picture needs no sound
    bool sceneStarted = content && startScene(*world, *content, o.scene, error);
    if (content && !sceneStarted) log::error(error + ": showing an empty scene");

    // A picture of the empty scene is still written, but a script asking for it hears of the failure.
    if (!o.screenshot.empty()) return sdl::saveScreenshot(*world, contentDir, o.frames, o.screenshot) && sceneStarted ? 0 : 1;
    sdl::FrontendOptions fo;
    fo.contentDir = contentDir;
    fo.phone = o.phone;
    fo.mouseIsTouch = !o.noMouseTouch;
    fo.quitAfterSeconds = o.quitAfter;
    return sdl::runWindow(*world, fo);
}

}  // namespace tc::app
