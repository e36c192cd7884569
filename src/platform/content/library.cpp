/*
 * Turns the content folder into objects in a world. open() reads the build list, and install()
 * hands it to the world along with a loader that leads through loadScene() and buildSceneFile() to
 * a FileBuilder. Templates are built the same way by templateRoot(), but cached per world.
 * Problems are appended to the caller's error vector, and a build counts as failed when that
 * vector grew while it ran. checkAll() runs the same paths against a throwaway world and then
 * empties the caches.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/audio.h"
#include "platform/content/builder.h"
#include "platform/content/content.h"
#include "platform/content/limits.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

using nlohmann::json;
namespace fs = std::filesystem;

std::string ContentError::text() const { return file + ": " + jsonPath + ": " + reason; }

namespace {

// Reads a JSON file with comments; false with one error when it is missing, too big, malformed
// or nested too deep for the builder.
bool readJson(const fs::path& file, json& out, std::vector<ContentError>& errors) {
    std::error_code ec;
    // Tested before opening, because opening something like a pipe could block. A missing file
    // passes here and is reported by the open below.
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        errors.push_back({file.string(), "/", "not a regular file"});
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back({file.string(), "/", "cannot read the file"});
        return false;
    }
    // Read in pieces until past the limit: a huge (or endless) file stops there.
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and sets the fail state, so gcount() keeps its bytes.
    // The next read then yields 0 and ends the loop. The text can pass the limit by at most one
    // piece.
    while (text.size() <= kMaxContentFileBytes && (in.read(piece, sizeof piece) || in.gcount() > 0))
        text.append(piece, size_t(in.gcount()));
    if (text.size() > kMaxContentFileBytes) {
        errors.push_back({file.string(), "/", "file is larger than " + std::to_string(kMaxContentFileBytes >> 20) + " MB"});
        return false;
    }
    std::string path;
    if (std::string reason = parseContentJson(text, out, path); !reason.empty()) {
        errors.push_back({file.string(), path, reason});
        return false;
    }
    return true;
}

// The length of a PCM WAV file from its header; 0 when it cannot tell.
float wavLength(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE") return 0;
    // WAV numbers are little-endian. Shifting byte by byte gives the same result on any host: 0x44
    // 0xAC 0 0 is 44100.
    auto u32 = [](const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
    uint32_t byteRate = 0;
    unsigned char head[8];
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        std::string id(reinterpret_cast<char*>(head), 4);
        uint32_t size = u32(head + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = u32(fmt + 8);
            // Chunks are padded to an even length, and 16 bytes are already consumed. A size of 18
            // skips 2 more; a size of 17 skips 1 plus 1 pad byte.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            // Seconds are data bytes over bytes per second: 176400 / 88200 = 2. The rate is still
            // 0 if no "fmt " chunk came first, and then the length is unknown.
            return byteRate ? float(double(size) / double(byteRate)) : 0;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

AudioClip* sharedClip(const std::string& path, const fs::path& file) {
    // Each clip has its own allocation and is not removed from the map, so the returned pointers
    // stay valid while other clips are added.
    static std::map<std::string, std::unique_ptr<AudioClip>> clips;
    auto& c = clips[path];
    if (!c) {
        c = std::make_unique<AudioClip>();
        c->path = path;
        // `file` counts only on the first call for a path. When no length can be read, the clip
        // keeps its default one.
        if (!file.empty())
            if (float len = wavLength(file); len > 0) c->length = len;
    }
    return c.get();
}

bool ContentLibrary::open(const fs::path& contentDir, std::vector<ContentError>& errors) {
    dir_ = contentDir;
    // Emptied before the checks, so a failed open leaves no scenes from an earlier folder.
    buildList_.clear();
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) {
        errors.push_back({dir_.string(), "/", "no such content folder"});
        return false;
    }
    const fs::path file = dir_ / "build.json";
    json doc;
    if (!readJson(file, doc, errors)) return false;
    if (!doc.is_object()) {
        errors.push_back({file.string(), "/", "expected {\"scenes\": [...]}"});
        return false;
    }
    for (auto& [k, v] : doc.items())
        if (k != "scenes") errors.push_back({file.string(), "/" + k, "unknown key \"" + k + "\" (the build list holds \"scenes\")"});
    auto scenes = doc.find("scenes");
    if (scenes == doc.end() || !scenes->is_array()) {
        errors.push_back({file.string(), "/scenes", "expected a list of scene names"});
        return false;
    }
    // The tests below form one chain, so an entry gets at most one error. A name enters `seen`
    // only once it has passed the plain-name test.
    std::set<std::string> seen;
    for (size_t i = 0; i < scenes->size(); ++i) {
        const auto& s = (*scenes)[i];
        const std::string at = "/scenes/" + std::to_string(i);
        if (!s.is_string() || s.get<std::string>().empty()) {
            errors.push_back({file.string(), at, "expected a scene name"});
            continue;
        }
        std::string name = s.get<std::string>();
        if (!plainContentName(name)) errors.push_back({file.string(), at, "a scene name cannot hold '/' or '\\' or start with '.'"});
        else if (!seen.insert(name).second) errors.push_back({file.string(), at, "scene \"" + name + "\" is listed twice"});
        else if (!fs::is_regular_file(dir_ / "scenes" / (name + ".json"), ec))
            errors.push_back({file.string(), at, "no scene file scenes/" + name + ".json"});
        buildList_.push_back(name);  // keeps build indexes as written even when a file is missing
    }
    // True means the list could be read, not that it is free of errors; callers have to look at
    // `errors` as well.
    return true;
}

void ContentLibrary::install(World& w) {
    w.setBuildList(buildList_);
    // The loader captures `this`, so the library must also stay at the same address while the
    // world can load scenes.
    w.setSceneLoader([this](World& world, const std::string& name) { return loadScene(world, name); });
}

fs::path ContentLibrary::sceneFile(const std::string& name) const {
    // A registered file wins over a file of the same name in the scenes folder.
    if (auto it = extraScenes_.find(name); it != extraScenes_.end()) return it->second;
    return dir_ / "scenes" / (name + ".json");
}

void ContentLibrary::addSceneFile(const std::string& name, const fs::path& file) { extraScenes_[name] = file; }

bool ContentLibrary::loadScene(World& w, const std::string& name) {
    // A registered name is only a map key, so it may hold any characters. Other names become part
    // of a path, where "../x" would lead out of the scenes folder.
    if (!extraScenes_.count(name) && !plainContentName(name)) {
        log::error("scene \"" + name + "\": a scene name cannot hold '/' or '\\' or start with '.'");
        return false;
    }
    std::vector<ContentError> errors;
    if (buildSceneFile(w, sceneFile(name), errors)) return true;
    std::string line = errors.empty() ? "scene \"" + name + "\" could not be built" : errors.front().text();
    if (errors.size() > 1) line += " (and " + std::to_string(errors.size() - 1) + " more; run tinycare check)";
    log::error(line);
    return false;
}

bool ContentLibrary::buildSceneFile(World& w, const fs::path& file, std::vector<ContentError>& errors) {
    // Ids of objects kept across loads stay usable; the old scene's objects are gone already.
    std::erase_if(sceneIds_, [](const auto& entry) { return !entry.second.alive(); });
    json doc;
    if (!readJson(file, doc, errors)) return false;
    // The vector may already hold errors from other files, so success is measured by growth, not
    // by emptiness.
    const size_t before = errors.size();
    w.beginBatch();
    FileBuilder b(*this, w, file.string(), errors);
    b.buildScene(doc);
    bool ok = errors.size() == before;
    if (!ok) {
        // Half a scene is worse than none: nothing of it has woken yet, so it goes quietly.
        for (Object* r : b.roots()) w.destroyImmediate(r);
    } else {
        // An id used again now points to the new object. Other ids stay as long as their objects
        // live.
        for (auto& [id, o] : b.ids()) sceneIds_[id] = o;
    }
    // Ends the batch on both paths. The failed roots must be destroyed before this, while their
    // hooks are still held back.
    w.endBatch();
    return ok;
}

Object* ContentLibrary::templateRoot(World& w, const std::string& name, std::vector<ContentError>& errors) {
    // Cached roots belong to the world they were built in, so another world starts with an empty
    // cache.
    if (templateWorld_ != &w) {
        templates_.clear();
        templateWorld_ = &w;
    }
    // A broken template reports its errors only once; later calls return null and add nothing.
    // While a template is still being built it is not broken yet, so a nested lookup gets its
    // unfinished root.
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.broken ? nullptr : it->second.root;
    // A std::map keeps this reference valid when building this template inserts further templates.
    auto& state = templates_[name];
    if (!plainContentName(name)) {
        state.broken = true;
        errors.push_back({(dir_ / "templates").string(), "/", "template \"" + name + "\": a template name cannot hold '/' or '\\' or start with '.'"});
        return nullptr;
    }
    const fs::path file = dir_ / "templates" / (name + ".json");
    json doc;
    if (!readJson(file, doc, errors)) {
        state.broken = true;
        return nullptr;
    }
    // The root exists before its contents, so the template may refer to itself.
    state.root = w.createTemplateRoot(name);
    const size_t before = errors.size();
    // Set only while the file is being built, so that a template copying itself can be refused
    // instead of recursing without end.
    state.building = true;
    w.beginBatch();
    FileBuilder b(*this, w, file.string(), errors);
    b.buildTemplate(doc, state.root);
    w.endBatch();
    state.building = false;
    state.broken = errors.size() != before;
    return state.broken ? nullptr : state.root;
}

std::vector<ContentError> ContentLibrary::checkAll() { return checkAll(nullptr); }

std::vector<ContentError> ContentLibrary::checkAll(const SceneCheck& extra) {
    std::vector<ContentError> errors;
    // The result is ignored on purpose: templates and scenes are checked even when the build list
    // cannot be read.
    open(dir_, errors);
    std::error_code ec;

    World scratch;
    scratch.beginBatch();  // nothing built for checking ever wakes
    std::vector<fs::path> templateFiles;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    for (auto& e : fs::directory_iterator(dir_ / "templates", ec))
        if (e.path().extension() == ".json") templateFiles.push_back(e.path());
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(templateFiles.begin(), templateFiles.end());
    for (auto& f : templateFiles) templateRoot(scratch, f.stem().string(), errors);

    std::vector<fs::path> sceneFiles;
    std::set<fs::path> listed;
    for (auto& name : buildList_) {
        if (!plainContentName(name)) continue;
        fs::path f = dir_ / "scenes" / (name + ".json");
        // Files missing here were already reported by open(). Scenes are checked in build-list
        // order, each once, followed by the unlisted ones by name.
        if (fs::is_regular_file(f, ec) && listed.insert(f).second) sceneFiles.push_back(f);
    }
    std::vector<fs::path> others;
    for (auto& e : fs::directory_iterator(dir_ / "scenes", ec))
        if (e.path().extension() == ".json" && !listed.count(e.path())) others.push_back(e.path());
    std::sort(others.begin(), others.end());
    sceneFiles.insert(sceneFiles.end(), others.begin(), others.end());

    for (auto& f : sceneFiles) {
        buildSceneFile(scratch, f, errors);
        // Runs even when the build failed; the scene's objects are then already gone.
        if (extra) extra(f, scratch, errors);
        // The roots are copied out first, so the destroying loop does not walk the world's own
        // list. Each scene is then checked without the objects of the one before.
        std::vector<Object*> roots;
        for (auto& r : scratch.sceneRoots()) roots.push_back(r.get());
        for (auto* r : roots) scratch.destroyImmediate(r);
    }
    scratch.endBatch();
    // The cached roots live in `scratch`, which dies on return, so they must be forgotten here.
    // This also drops the templates and scene ids kept for a world in use before the check.
    templates_.clear();
    templateWorld_ = nullptr;
    sceneIds_.clear();
    return errors;
}

}  // namespace tc
