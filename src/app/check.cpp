#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/commands.h"
#include "flow/caption.h"
#include "flow/hint.h"
#include "flow/voice.h"
#include "game/register.h"
#include "platform/audio.h"
#include "platform/content/content.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace tc::app {

namespace {

namespace fs = std::filesystem;

std::string pathOf(const Object& o) {
    std::string s = o.name;
    for (const Object* p = o.parent(); p; p = p->parent()) s = p->name + "/" + s;
    return s;
}

// What a child who cannot read needs of a scene: every caption and task label spoken, from a clip
// that exists and says the label's words; every level with a hint that has steps.
void checkPlayability(const ContentLibrary& lib, const fs::path& file, World& w, std::vector<ContentError>& errors) {
    auto report = [&](const Object& o, const std::string& why) { errors.push_back({file.string(), "/", "\"" + pathOf(o) + "\": " + why}); };
    bool hasHint = false;
    w.forEachObject([&](Object& o) {
        if (auto* h = o.get<hint>(); h && !h->steps.empty()) hasHint = true;
        const Text* label = o.get<Text>();
        voice* v = o.get<voice>();
        if (label && !v && (o.get<caption>() || o.name == "task"))
            report(o, "a caption or task without its voice (add a voice and run scripts/make-voices)");
        if (!v) return;
        if (!label && !v->clip) {
            report(o, "a voice needs a Text on its object or a clip");
            return;
        }
        if (!o.get<AudioSource>()) report(o, "a voice needs an AudioSource on its object");
        const std::string clip = v->clip ? v->clip->path : voiceClipPath(label->text);
        std::error_code ec;
        if (!fs::is_regular_file(lib.dir() / clip, ec))
            report(o, "no voice clip " + clip + " for \"" + label->text + "\" (run scripts/make-voices)");
    }, true);
    const auto& build = lib.buildList();
    auto at = std::find(build.begin(), build.end(), file.stem().string());
    // Index 0 is the menu, 1 the level picker; the levels follow.
    if (at != build.end() && at - build.begin() >= 2 && !hasHint)
        errors.push_back({file.string(), "/", "a level without a hint (a \"Hint\" with its steps)"});
}

}  // namespace

// Prints one line per problem in the content folder; exit 2 when there is any.
int runCheck(const Options& o, const std::string& dir) {
    registerAllTypes();
    ContentLibrary lib;
    std::vector<ContentError> errors;
    const std::string folder = dir.empty() ? resolveContentDir(o.contentDir) : dir;
    if (lib.open(folder, errors))
        errors = lib.checkAll([&](const fs::path& file, World& w, std::vector<ContentError>& out) { checkPlayability(lib, file, w, out); });
    for (auto& e : errors) std::printf("%s\n", e.text().c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "%zu error%s in %s\n", errors.size(), errors.size() == 1 ? "" : "s", folder.c_str());
        return 2;
    }
    std::fprintf(stderr, "%s: no errors\n", folder.c_str());
    return 0;
}

}  // namespace tc::app
