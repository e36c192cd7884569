// `tinycare` without a command: the game in a window (or, with --screenshot, a picture of it).
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "game/register.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sdl/frontend.h"
#include "platform/world.h"

namespace tc::app {

namespace {

// A build index when the whole text is a number, −1 otherwise.
int asIndex(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 6) return -1;
    return std::stoi(s);
}

// Starts the chosen scene; without content the world stays empty and says so once.
void startScene(World& world, const std::string& scene) {
    if (world.buildList().empty()) {
        log::error("no game content is loaded: showing an empty scene");
        return;
    }
    std::string name = scene.empty() ? world.buildList().front() : scene;
    if (int i = asIndex(scene); i >= 0) {
        if (i >= int(world.buildList().size())) {
            log::error("scene index " + scene + " is not in the build list: showing an empty scene");
            return;
        }
        name = world.buildList()[size_t(i)];
    }
    if (!world.loadSceneNow(name)) log::error("cannot start scene \"" + name + "\": showing an empty scene");
}

}  // namespace

int runWindow(const WindowOptions& o) {
    registerAllTypes();
    World world;
    std::filesystem::path content = resolveContentDir(o.common.contentDir);
    world.prefs().open(o.common.dataDir.empty() ? Prefs::defaultFolder() : std::filesystem::path(o.common.dataDir));
    world.input().platform = o.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;
    startScene(world, o.scene);

    if (!o.screenshot.empty()) return sdl::saveScreenshot(world, content, o.frames, o.screenshot) ? 0 : 1;
    sdl::FrontendOptions fo;
    fo.contentDir = content;
    fo.phone = o.phone;
    fo.mouseIsTouch = !o.noMouseTouch;
    return sdl::runWindow(world, fo);
}

}  // namespace tc::app
