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

int runWindow(const WindowOptions& o) {
    std::string error;
    std::unique_ptr<World> world = makeGameWorld(o.common, error);
    if (!world) {
        // Still a window: the empty scene, so a broken install shows something and says why.
        log::error("no game content (" + error + "): showing an empty scene");
        registerAllTypes();
        world = std::make_unique<World>();
    } else if (!loadSceneByNameOrIndex(*world, o.scene.empty() ? "0" : o.scene, error)) {
        log::error(error + ": showing an empty scene");
    }
    world->input().platform = o.phone ? RuntimePlatform::Phone : RuntimePlatform::Desktop;

    std::filesystem::path content = resolveContentDir(o.common.contentDir);
    if (!o.screenshot.empty()) return sdl::saveScreenshot(*world, content, o.frames, o.screenshot) ? 0 : 1;
    sdl::FrontendOptions fo;
    fo.contentDir = content;
    fo.phone = o.phone;
    fo.mouseIsTouch = !o.noMouseTouch;
    return sdl::runWindow(*world, fo);
}

}  // namespace tc::app
