/*
 * Builds a world wired to the game's content and settings, and loads scenes into it by name or by
 * position in the build list. makeGameWorld loads no scene itself; loadSceneByNameOrIndex does
 * that on the finished world. Both report failure through the error string, along with a null
 * pointer or false.
 */
#include "app/runtime.h"

#include <cctype>
#include <limits>

#include "game/register.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/screen.h"

namespace tc::app {

std::unique_ptr<World> makeGameWorld(const Options& o, std::string& error, std::shared_ptr<ContentLibrary>* content) {
    registerAllTypes();
    auto lib = std::make_shared<ContentLibrary>();
    std::vector<ContentError> errors;
    if (!lib->open(resolveContentDir(o.contentDir), errors)) {
        error = errors.empty() ? "cannot open the content folder" : errors.front().text();
        return nullptr;
    }
    for (auto& e : errors) log::error(e.text());  // a missing scene only matters when it is loaded

    auto w = std::make_unique<World>();
    w->screen().setResolution(960, 640, false);
    w->prefs().keepWithin("Coins", 0, std::numeric_limits<int32_t>::max());  // a balance is never below zero
    w->prefs().open(o.dataDir.empty() ? Prefs::defaultFolder() : std::filesystem::path(o.dataDir));
    w->setBuildList(lib->buildList());
    // The lambda shares ownership of the library, which therefore lives as long as this loader
    // even when the caller passes no content pointer.
    w->setSceneLoader([lib](World& world, const std::string& name) { return lib->loadScene(world, name); });
    if (content) *content = lib;
    return w;
}

bool loadSceneByNameOrIndex(World& w, const std::string& nameOrIndex, std::string& error) {
    std::string name = nameOrIndex;
    bool digits = !name.empty();
    for (char c : name) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    // A scene whose name is all digits wins over an index. Otherwise, with three scenes, "2" picks
    // the last one and "3" is refused.
    if (digits && w.sceneIndexOf(name) < 0) {
        size_t i = std::stoul(name);
        if (i >= w.buildList().size()) {
            error = "scene index " + name + " is not in the build list (" + std::to_string(w.buildList().size()) + " scenes)";
            return false;
        }
        name = w.buildList()[i];
    }
    if (w.sceneIndexOf(name) < 0) {
        error = "scene \"" + name + "\" is not in the build list";
        return false;
    }
    // Remembers where the log ends, so that the first error logged during this load can replace
    // the general message.
    size_t before = log::lines().size();
    if (!w.loadSceneNow(name)) {
        error = "scene \"" + name + "\" could not be loaded";
        for (size_t i = before; i < log::lines().size(); ++i)
            if (log::lines()[i].error) {
                error = log::lines()[i].text;
                break;
            }
        return false;
    }
    return true;
}

}  // namespace tc::app
