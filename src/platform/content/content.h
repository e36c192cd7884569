#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ref.h"

namespace tc {

class World;
class Object;
struct AudioClip;

// One problem in a content file: where it is and why it is wrong.
struct ContentError {
    std::string file;      // as opened, e.g. "/…/content/scenes/menu.json"
    std::string jsonPath;  // e.g. "/objects/0/components/2/lips"
    std::string reason;    // one line
    std::string text() const;  // "FILE: PATH: reason"
};

// Ids ("a" of "#a") of the objects a scene or template file built.
using IdMap = std::unordered_map<std::string, Object*>;
// Ids that outlive one build: their objects may be destroyed later, and then read as null.
using SceneIdMap = std::unordered_map<std::string, Ref<Object>>;

// The game's content folder: build list, scenes, templates, pictures and sounds.
//   ContentLibrary lib;  lib.open("content", errors);  lib.install(world);  world.loadSceneNow("menu");
// A library serves one world at a time (its templates are built into that world).
class ContentLibrary {
public:
    // Reads build.json. False when the folder or its build list cannot be read at all; entries
    // that name missing scene files are reported in `errors` and kept (build indexes stay).
    bool open(const std::filesystem::path& contentDir, std::vector<ContentError>& errors);
    const std::filesystem::path& dir() const { return dir_; }
    const std::vector<std::string>& buildList() const { return buildList_; }

    // Gives the world the build list and a scene loader that reads from this library.
    // The library must outlive the world's use of it.
    void install(World& w);

    // Where scene NAME is read from: a file registered with addSceneFile, else scenes/NAME.json.
    std::filesystem::path sceneFile(const std::string& name) const;
    // Lets world.loadSceneNow(name) read a scene file that is not in the build list.
    void addSceneFile(const std::string& name, const std::filesystem::path& file);

    // The scene loader: builds scene NAME into the world. On errors nothing of it stays, one
    // error line is logged and the result is false.
    bool loadScene(World& w, const std::string& name);
    // Builds a scene file's objects into the world's scene (all fields set before any hook runs).
    bool buildSceneFile(World& w, const std::filesystem::path& file, std::vector<ContentError>& errors);
    // The ids of the scene file built last, and of earlier scenes' objects kept across loads.
    const SceneIdMap& sceneIds() const { return sceneIds_; }

    // The root of template NAME (content/templates/NAME.json), built on first use; null on errors.
    Object* templateRoot(World& w, const std::string& name, std::vector<ContentError>& errors);

    // Validates the build list, every template and every scene file (in a scratch world).
    std::vector<ContentError> checkAll();
    // The same, with `extra` run on every scene while it stands built (checks a caller adds).
    using SceneCheck = std::function<void(const std::filesystem::path& file, World& w, std::vector<ContentError>& errors)>;
    std::vector<ContentError> checkAll(const SceneCheck& extra);

private:
    friend class FileBuilder;
    struct TemplateState {
        Object* root = nullptr;
        bool broken = false;
        bool building = false;  // its file is being read: it may be referred to, not copied
    };
    std::filesystem::path dir_;
    std::vector<std::string> buildList_;
    std::map<std::string, std::filesystem::path> extraScenes_;
    SceneIdMap sceneIds_;
    World* templateWorld_ = nullptr;
    std::map<std::string, TemplateState> templates_;
};

// Sound clips are shared by path ("sounds/click.wav") for the whole run.
// `file` is read once for the clip's length (WAV); it may be empty.
AudioClip* sharedClip(const std::string& path, const std::filesystem::path& file = {});

}  // namespace tc
