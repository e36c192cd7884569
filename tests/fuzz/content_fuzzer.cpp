// Scene, template and build-list text as the content loader reads it, in the game and in
// `tinycare check`. Whatever loads must also run: a loaded scene or a copied template is stepped
// for a few frames (physics, particles, animation, the game's own components).
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "game/register.h"
#include "platform/content/content.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace fs = std::filesystem;
using namespace tc;

namespace {

void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A content folder of its own: the input is its scene "fuzz" and its template "fuzz"; the game's
// own templates and sounds are linked in, so copies and clips resolve.
struct Folder {
    fs::path dir, buildListDir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "tc-fuzz-content-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        const fs::path game = TINYCARE_CONTENT_DIR;
        for (auto& e : fs::directory_iterator(game / "templates")) fs::create_symlink(e.path(), dir / "templates" / e.path().filename());
        fs::create_directory_symlink(game / "sounds", dir / "sounds");
        write(dir / "build.json", R"({"scenes": ["fuzz"]})");
        buildListDir = dir / "list";
        fs::create_directories(buildListDir / "scenes");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    static bool ready = [] {
        registerAllTypes();
        log::setEcho(false);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    write(folder.dir / "scenes" / "fuzz.json", text);
    write(folder.dir / "templates" / "fuzz.json", text);
    log::clear();

    ContentLibrary lib;
    std::vector<ContentError> errors;
    if (!lib.open(folder.dir, errors)) abort();
    {
        World w;
        w.screen().setResolution(960, 640, false);
        lib.install(w);
        bool loaded = w.loadSceneNow("fuzz");
        if (!loaded && !w.sceneRoots().empty()) abort();  // a refused scene leaves nothing behind
        if (loaded)
            for (int i = 0; i < 3; ++i) w.step(1.0 / 60);
        std::vector<ContentError> templateErrors;
        if (Object* root = lib.templateRoot(w, "fuzz", templateErrors)) {
            w.instantiate(*root, nullptr);
            for (int i = 0; i < 2; ++i) w.step(1.0 / 60);
        }
    }

    // The same text as a build list.
    write(folder.buildListDir / "build.json", text);
    ContentLibrary list;
    std::vector<ContentError> listErrors;
    list.open(folder.buildListDir, listErrors);
    return 0;
}
