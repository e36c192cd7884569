// `tinycare play FILE...`: runs play scripts headless, one fresh world per script.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <unistd.h>

#include "app/commands.h"
#include "app/runtime.h"
#include "app/script.h"
#include "flow/hint.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/coverage.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/log.h"
#include "platform/method_arg.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace tc::app {

namespace fs = std::filesystem;

namespace {

// Length of one step. Waits are turned into frames with the same 60 per second, so the two must
// change together.
constexpr double kFrame = 1.0 / 60.0;
// One line runs at most an hour of game time: a longer wait is a typing mistake, not a test.
constexpr int kMaxFramesPerLine = 60 * 60 * 60;

// Splits a line into words. "…" quotes (with \" and \\) may stand anywhere in a word, so
// name:"pine apple" is one word. A '#' that begins a word and is followed by a space (or ends
// the line) starts a comment; "#id" is a word. Returns the reason when the line cannot be split.
std::string splitWords(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // The last test makes a '#' at the very start a comment even with no space after it: "#tap
        // x" gives no words, while "tap #id" gives two.
        if (line[i] == '#' && (i + 1 >= line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])) || out.empty())) break;
        std::string word;
        bool quoted = false;
        // A space ends the word only outside quotes. The quotes themselves are dropped, so "" on
        // its own is an empty word and still counts as one.
        while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
            char c = line[i++];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i < line.size()) {
                // The character after a backslash is taken as it is, so \" gives a quote and \n
                // gives a plain n. Outside quotes a backslash has no special meaning.
                word += line[i++];
            } else {
                word += c;
            }
        }
        if (quoted) return "a quote is not closed";
        out.push_back(word);
    }
    return "";
}

// The whole word must be the number. "12a", "+5", an empty word and a value too large for int are
// all refused; on a syntax error `out` keeps its old value.
bool parseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The end test refuses trailing text such as "1.5x". strtof itself accepts "inf" and "nan" and
    // turns "1e99" into infinity, so the finite test is what keeps those out.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A script word as the value a binding in content would hold: a text for a method that takes a
// text or an object (a selector), else a number or true/false where the word reads as one.
nlohmann::json argValue(ArgKind kind, const std::string& word) {
    if (kind == ArgKind::String || kind == ArgKind::Object) return word;
    if (word == "true" || word == "false") return word == "true";
    int i = 0;
    float f = 0;
    // Integers are tried first, so "3" becomes a whole number and "3.0" a float. A word that is
    // neither goes on as text, and readMethodArg decides whether it fits.
    if (parseInt(word, i)) return i;
    if (parseFloat(word, f)) return f;
    return word;
}

std::string fmt(float v) {
    char b[32];
    // Four significant digits, for messages and dumps: 1234.56 prints as 1235. Comparisons use the
    // real values.
    std::snprintf(b, sizeof b, "%.4g", double(v));
    return b;
}

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The full path from the root with each name quoted, as in "A"/"B"/"C", so objects that share a
// name can be told apart in a report.
std::string describe(const Object& o) {
    std::string s = quote(o.name);
    for (const Object* p = o.parent(); p; p = p->parent()) s = quote(p->name) + "/" + s;
    return s;
}

// A script failure: what was expected and what was seen instead.
struct Failure {
    // Not derived from std::exception, so runLine can tell a failed check from an exception thrown
    // by the game.
    std::string text;
};

// Runs one script against one world. runPlay gives it a whole file through run(); PlaySession
// drives the same setUp, runLine and tearDown itself, one line at a time.
class ScriptRun {
public:
    // The options are held by reference and must outlive the run.
    ScriptRun(const PlayOptions& opts, fs::path file) : opts_(opts), file_(std::move(file)) {}

    void run(int& passed, int& failed) {
        std::ifstream in(file_);
        if (!in) {
            report(0, "cannot read the script");
            ++failed;
            return;
        }
        if (!setUp()) {
            // setUp may have made the temporary folder before it failed, so the cleanup is needed
            // here as well.
            tearDown();
            ++failed;
            return;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Just expect lines count as passed, while any kind of line can count as failed. A
            // failure does not end the script: the next line runs on the world as it was left.
            switch (runLine(++number, line)) {
                case PlaySession::Outcome::Passed: ++passed; break;
                case PlaySession::Outcome::Failed: ++failed; break;
                default: break;
            }
            // Each problem counts as one more failure, even when the line that ran the frames
            // passed.
            for (auto& problem : hintProblems_) {
                report(number, problem);
                ++failed;
            }
            hintProblems_.clear();
        }
        tearDown();
    }

    // One line of a script; a failure is reported with its line number.
    PlaySession::Outcome runLine(int number, const std::string& line) {
        std::vector<std::string> words;
        if (std::string error = splitWords(line, words); !error.empty()) {
            report(number, error);
            return PlaySession::Outcome::Failed;
        }
        if (words.empty()) return PlaySession::Outcome::Blank;
        // Kept for dump, which prints the number but is not given it.
        line_ = number;
        try {
            execute(words);
            return words[0] == "expect" ? PlaySession::Outcome::Passed : PlaySession::Outcome::Ran;
        } catch (const Failure& f) {
            report(number, f.text);
        } catch (const std::exception& e) {
            report(number, std::string("the game stopped with an exception: ") + e.what());
        }
        return PlaySession::Outcome::Failed;
    }

    bool setUp() {
        // A copy, so the temporary folder filled in below does not leak into the next script's
        // options.
        Options o = opts_.common;
        if (o.dataDir.empty()) {
            std::string tmpl = (fs::temp_directory_path() / "tinycare-play-XXXXXX").string();
            // mkdtemp writes the real name over the six X's in place, which is why it gets the
            // string's own buffer.
            if (!mkdtemp(tmpl.data())) {
                report(0, "cannot make a temporary data folder");
                return false;
            }
            // Set only for a folder made here. tearDown deletes whatever this names, so a folder
            // from --data-dir must not get into it.
            tempData_ = tmpl;
            o.dataDir = tmpl;
        }
        // The log is shared by the whole process. Without clearing it, `expect log` could match a
        // line from the script before.
        log::clear();
        log::setEcho(opts_.verbose);
        coverage::setRecording(opts_.coverage || !opts_.coverageExceptions.empty());
        // Seeded before the world is made, so random numbers drawn while it is built repeat as
        // well.
        Random::seed(opts_.seed);
        std::string error;
        world_ = makeGameWorld(o, error, &content_);
        if (!world_) {
            report(0, error);
            return false;
        }
        return true;
    }

    // Also runs after a setUp that failed or never happened: resetting empty pointers does
    // nothing, and an empty tempData_ removes nothing.
    void tearDown() {
        coverage::setRecording(false);
        // The world goes first, while the content and the data folder it was made with still
        // exist.
        world_.reset();
        content_.reset();
        log::setEcho(true);
        if (!tempData_.empty()) {
            std::error_code ec;
            fs::remove_all(tempData_, ec);
        }
    }

    // Only between a setUp that succeeded and tearDown; there is no world otherwise.
    World& w() { return *world_; }
    int64_t framesRun() const { return framesRun_; }

private:
    void report(int line, const std::string& text) {
        std::printf("%s:%d: %s\n", file_.string().c_str(), line, text.c_str());
        std::fflush(stdout);
    }

    // Throwing ends the whole command, so callers use a pointer right after its null check without
    // an else.
    [[noreturn]] static void fail(const std::string& text) { throw Failure{text}; }
    [[noreturn]] static void mismatch(const std::string& expected, const std::string& seen) {
        throw Failure{"expected " + expected + " — " + seen};
    }

    void frames(int n) {
        // Cuts the line to what the budget leaves: with 100 allowed and 95 run, "frames 10" runs
        // 5, and later lines run none. A budget of 0 means no limit.
        if (opts_.frameBudget > 0) n = int(std::clamp<int64_t>(opts_.frameBudget - framesRun_, 0, n));
        for (int i = 0; i < n; ++i) {
            w().step(kFrame);
            // Checked after every step, because a hint may be wrong for just a few frames in the
            // middle of a long wait.
            if (opts_.checkHints) checkHints();
        }
        // Reached when all steps are done. If one throws, none of this call's frames are counted.
        framesRun_ += n;
    }

    // ---------------------------------------------------------------- the hint check

    // Why a finger at the hint's item could not do what the hint shows; empty when it could.
    std::string unusable(const HintGesture& g) {
        // Needs a gesture with an item; checkHints skips the empty ones first.
        Object& item = *g.item;
        Camera* cam = w().mainCamera();
        if (!cam) return "no main camera to find " + describe(item) + " on screen";
        Vec3 s = cam->worldToScreen(item.position());
        Object* hit = w().events().raycastUI({s.x, s.y});
        auto handlerOf = [&](bool drag) -> Object* {
            // Goes from the object hit up through its parents to the first live, enabled handler.
            // A finger on a button's label thus counts as reaching the button.
            for (Object* o = hit; o; o = o->parent())
                for (auto& c : o->components())
                    if (c->alive() && c->enabled() && (drag ? c->handlesDrag() : c->handlesPointer())) return o;
            return nullptr;
        };
        auto seen = [&]() { return hit ? "a finger there reaches " + describe(*hit) : std::string("a finger there reaches nothing"); };
        if (g.target) {
            // The handler found must be the item itself. Something lying over it, or a child that
            // takes the drag first, makes the hint wrong.
            if (handlerOf(true) != &item) return "the hint shows dragging " + describe(item) + ", but " + seen();
            if (!g.target->activeInHierarchy()) return "the hint drags " + describe(item) + " to " + describe(*g.target) + ", which is inactive";
            if (auto* c = g.target->get<Collider2D>(); c && !c->enabled())
                return "the hint drags " + describe(item) + " to " + describe(*g.target) + ", whose collider is off";
            return "";
        }
        if (item.get<Button>()) {
            // A button gets its taps through the UI ray, so it is judged by what the ray hit and
            // not by a collider.
            if (handlerOf(false) != &item) return "the hint shows a tap on " + describe(item) + ", but " + seen();
            return "";
        }
        // A tapped sprite answers to the physics point test.
        Collider2D* own = item.get<Collider2D>();
        // Compared with the item's own collider below, so another collider answering at the same
        // point counts as covering it.
        Collider2D* found = w().physics().overlapPoint(item.position().xy());
        if (!own || found != own)
            return "the hint shows a tap on " + describe(item) + ", but its collider " +
                   (!own ? std::string("is missing") : found ? "lies under " + describe(found->object()) : std::string("is not there"));
        return "";
    }

    void checkHints() {
        // While a finger is down the hand hides, and a carried item may pass under others.
        if (w().input().pointerDown || w().input().touchCount() > 0) return;
        w().forEachObject([&](Object& o) {
            for (auto& c : o.components()) {
                auto* h = dynamic_cast<hint*>(c.get());
                if (!h || !h->alive() || !h->isActiveAndEnabled()) continue;
                // Asks current(), while expectHint asks showing().
                HintGesture g = h->current();
                if (!g) continue;
                std::string problem = unusable(g);
                // insert reports true just the first time, so a problem that lasts 300 frames is
                // reported once, on the line where it began.
                if (!problem.empty() && reportedHints_.insert(problem).second) hintProblems_.push_back(problem);
            }
        }, false);
    }

    hint* firstHint() {
        hint* found = nullptr;
        w().forEachObject([&](Object& o) {
            if (auto* h = o.get<hint>(); h && !found && h->isActiveAndEnabled()) found = h;
        }, false);
        // Callers can use the result without a null check.
        if (!found) fail("no active hint in the scene");
        return found;
    }

    // ---------------------------------------------------------------- selectors

    // Every object the selector matches, active or not, in hierarchy order.
    std::vector<Object*> matches(const std::string& sel) {
        std::vector<Object*> out;
        if (sel.size() > 1 && sel[0] == '#') {
            // An id can outlive its object, so the reference is tested for being alive. A dead one
            // gives an empty result like an unknown id, not a bad selector.
            auto& ids = content_->sceneIds();
            if (auto it = ids.find(sel.substr(1)); it != ids.end() && it->second.alive()) out.push_back(it->second.peek());
        } else if (sel.rfind("path:", 0) == 0 && sel.size() > 5) {
            // A path gives one object at most, while name and tag can give many. The size tests
            // above refuse a bare "path:" or "name:" as a bad selector.
            if (Object* o = w().findAnyByPath(sel.substr(5))) out.push_back(o);
        } else if (sel.rfind("name:", 0) == 0 && sel.size() > 5) {
            std::string name = sel.substr(5);
            w().forEachObject([&](Object& o) { if (o.name == name) out.push_back(&o); }, true);
        } else if (sel.rfind("tag:", 0) == 0 && sel.size() > 4) {
            std::string tag = sel.substr(4);
            w().forEachObject([&](Object& o) { if (o.tag == tag) out.push_back(&o); }, true);
        } else {
            fail("bad selector " + quote(sel) + " (use name:X, tag:X, path:A/B or #id)");
        }
        return out;
    }

    // When several objects match, the first in hierarchy order is used without a warning.
    Object& select(const std::string& sel) {
        auto all = matches(sel);
        if (all.empty()) fail("no object matches " + sel);
        return *all.front();
    }

    Vec2 screenPoint(const Object& o) {
        Camera* cam = w().mainCamera();
        if (!cam) fail("no main camera (an active object tagged \"MainCamera\" with a Camera) to find " + describe(o) + " on screen");
        // The point may lie off screen; no caller is stopped for that.
        Vec3 p = cam->worldToScreen(o.position());
        return {p.x, p.y};
    }

    Component* componentOf(Object& o, const std::string& typeName, const TypeInfo** typeOut = nullptr) {
        const TypeInfo* t = Registry::get().find(typeName);
        if (!t) fail("unknown component type " + quote(typeName));
        // Handed out because call() looks the method up on the type, not on the component.
        if (typeOut) *typeOut = t;
        for (auto& c : o.components())
            if (c->alive() && t->isInstance(*c)) return c.get();
        fail(describe(o) + " has no " + typeName);
    }

    // ---------------------------------------------------------------- commands

    static void need(const std::vector<std::string>& w, size_t n, const char* usage) {
        // n counts the command word too, so "scene NAME" needs 2.
        if (w.size() != n) fail(std::string("usage: ") + usage);
    }

    void tapAt(Vec2 p) {
        w().input().touchBegin(0, p);
        // The frame between down and up lets the game see the press before the release. A tap
        // takes two frames in all.
        frames(1);
        w().input().touchEnd(0, p);
        frames(1);
    }

    void loadNamed(const std::string& name) {
        std::string error;
        if (!loadSceneByNameOrIndex(w(), name, error)) fail(error);
        frames(1);
    }

    void open(const std::string& rel) {
        // A relative path starts at the script's own folder, so a script works from any current
        // directory.
        fs::path p = fs::path(rel).is_absolute() ? fs::path(rel) : file_.parent_path() / rel;
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) fail("no scene file " + p.string());
        std::string name = p.stem().string();
        // A fixture is not a level: what runs from here on says nothing about the levels. A
        // level's own file opened by its path is the level.
        if (!isLevelFile(name, p)) coverage::setRecording(false);
        content_->addSceneFile(name, p);
        // Remembers the log's length, so the first line logged by a failed load can be given as
        // the reason.
        size_t before = log::lines().size();
        if (!w().loadSceneNow(name)) {
            std::string why = "scene file " + p.string() + " could not be loaded";
            if (log::lines().size() > before) why = log::lines()[before].text;
            fail(why);
        }
        frames(1);
    }

    bool isLevelFile(const std::string& name, const fs::path& p) {
        auto& list = content_->buildList();
        // Both tests are needed: a fixture may share a level's file name, so the path must also
        // lead to the same file on disk. A path that cannot be compared counts as not a level.
        if (std::find(list.begin(), list.end(), name) == list.end()) return false;
        std::error_code ec;
        return fs::equivalent(p, content_->dir() / "scenes" / (name + ".json"), ec);
    }

    void press(const std::string& sel) {
        Object& o = select(sel);
        auto* b = o.get<Button>();
        if (!b) fail(describe(o) + " has no Button");
        if (!o.activeInHierarchy()) fail("cannot press " + describe(o) + ": it is inactive");
        // Checked here because the direct click below does not go through a finger, and a script
        // should not press what a player could not.
        if (!b->enabled() || !b->interactable) fail("cannot press " + describe(o) + ": its Button is not interactable");
        Vec2 p = screenPoint(o);
        // Through the event system when a finger there would reach the button; else straight to it.
        if (w().events().reaches(o)) {
            tapAt(p);
            return;
        }
        // Selects the button first, then clicks it directly. This way takes one frame, where the
        // tap above takes two.
        w().events().setSelected(&o);
        b->click();
        frames(1);
    }

    void drag(const std::string& from, const std::string& to) {
        Object& item = select(from);
        Object& target = select(to);
        if (!item.activeInHierarchy()) fail("cannot drag " + describe(item) + ": it is inactive");
        // Both points are taken before the finger goes down. A target that moves during the drag
        // is not followed.
        Vec2 a = screenPoint(item), b = screenPoint(target);
        auto& in = w().input();
        in.touchBegin(0, a);
        frames(1);
        // Small steps, so every collider on the way sees the item pass.
        float dist = (b - a).length();
        // At most 12 pixels a step and at least 8 steps: 300 pixels take 25 steps, 50 pixels take
        // 8.
        int steps = std::max(8, int(std::ceil(dist / 12.0f)));
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            in.touchMove(0, a + (b - a) * t);
            frames(1);
        }
        frames(2);  // physics steps at the target before the release
        in.touchEnd(0, b);
        frames(1);
    }

    void call(const std::vector<std::string>& words) {
        if (words.size() != 4 && words.size() != 5) fail("usage: call SEL COMPONENT METHOD [ARG]");
        Object& o = select(words[1]);
        const TypeInfo* type = nullptr;
        Component* c = componentOf(o, words[2], &type);
        const MethodInfo* m = type->method(words[3]);
        if (!m) fail(words[2] + " has no bindable method " + quote(words[3]));
        // Read as a binding in content reads it; an object argument is a selector.
        nlohmann::json written = words.size() == 5 ? argValue(m->arg, words[4]) : nlohmann::json();
        auto object = [&](const nlohmann::json& v, Ref<Object>& out) {
            // select throws when nothing matches, so the empty text returned here, meaning no
            // error, is right whenever it is reached.
            out = &select(v.get<std::string>());
            return std::string();
        };
        Arg arg;
        if (auto e = readMethodArg(type->name, *m, &written, arg, object); !e.empty()) fail(e);
        // No frame runs after the call. What the method leaves for the next step shows only after
        // a line that runs frames.
        m->call(*c, arg);
    }

    void dump(Object* only) {
        // A std::function because the lambda calls itself for the children, two spaces deeper each
        // level.
        std::function<void(const Object&, int)> print = [&](const Object& o, int depth) {
            Vec3 p = o.position();
            std::string line(size_t(depth) * 2, ' ');
            line += quote(o.name);
            if (o.tag != "Untagged") line += " tag:" + o.tag;
            // "(off)" is the object's own switch. An object that is on below a parent that is off
            // gets the longer note instead.
            if (!o.activeSelf()) line += " (off)";
            else if (!o.activeInHierarchy()) line += " (inactive in hierarchy)";
            line += " at " + fmt(p.x) + " " + fmt(p.y);
            for (auto& c : o.components()) {
                if (!c->alive()) continue;
                line += " [" + c->typeName() + (c->enabled() ? "" : " disabled");
                if (auto* t = dynamic_cast<Text*>(c.get())) line += " " + quote(t->text);
                if (auto* i = dynamic_cast<Image*>(c.get())) line += " " + i->sprite.id;
                line += "]";
            }
            std::printf("%s\n", line.c_str());
            for (auto& ch : o.children()) print(*ch, depth + 1);
        };
        std::printf("%s:%d: dump of scene %s\n", file_.string().c_str(), line_, quote(w().activeSceneName()).c_str());
        if (only) {
            print(*only, 1);
        } else {
            // The kept roots are listed apart and come after the scene's own.
            for (auto& r : w().sceneRoots()) print(*r, 1);
            for (auto& r : w().keptRoots()) print(*r, 1);
        }
        std::fflush(stdout);
    }

    using Words = std::vector<std::string>;
    using Handler = void (ScriptRun::*)(const Words&);
    // One row of a table from word to method, used for the commands and for the expectations.
    struct Command {
        const char* name;
        Handler run;
    };

    void execute(const Words& words) {
        static const Command kCommands[] = {
            {"scene", &ScriptRun::cmdScene},   {"open", &ScriptRun::cmdOpen},       {"frames", &ScriptRun::cmdFrames},
            {"wait", &ScriptRun::cmdWait},     {"tap", &ScriptRun::cmdTap},         {"press", &ScriptRun::cmdPress},
            {"drag", &ScriptRun::cmdDrag},     {"touch", &ScriptRun::cmdTouch},     {"key", &ScriptRun::cmdKey},
            {"seed", &ScriptRun::cmdSeed},     {"axis", &ScriptRun::cmdAxis},       {"platform", &ScriptRun::cmdPlatform},
            {"set", &ScriptRun::cmdSet},       {"clear", &ScriptRun::cmdClear},     {"select", &ScriptRun::cmdSelect},
            {"call", &ScriptRun::call},        {"dump", &ScriptRun::cmdDump},       {"expect", &ScriptRun::expect},
        };
        // The whole list of words is passed on, so a handler finds its own name at index 0 and its
        // arguments from 1.
        for (auto& c : kCommands)
            if (words[0] == c.name) return (this->*c.run)(words);
        fail("unknown command " + quote(words[0]));
    }

    void cmdScene(const Words& words) {
        need(words, 2, "scene NAME|INDEX");
        loadNamed(words[1]);
    }

    void cmdOpen(const Words& words) {
        need(words, 2, "open FILE");
        open(words[1]);
    }

    void cmdFrames(const Words& words) {
        need(words, 2, "frames N");
        int n = 0;
        // Checked before any frame runs, so a mistyped count fails at once.
        if (!parseInt(words[1], n) || n < 0 || n > kMaxFramesPerLine)
            fail("frames takes a whole number 0.." + std::to_string(kMaxFramesPerLine) + ", not " + quote(words[1]));
        frames(n);
    }

    void cmdWait(const Words& words) {
        need(words, 2, "wait SECONDS");
        float s = 0;
        if (!parseFloat(words[1], s) || s < 0 || double(s) * 60.0 > kMaxFramesPerLine)
            fail("wait takes seconds 0.." + std::to_string(kMaxFramesPerLine / 60) + ", not " + quote(words[1]));
        // Rounds up, so 0.51 s is 31 frames. The small subtraction takes out float noise: 0.1 as a
        // float times 60 is slightly above 6 and would otherwise become 7 frames.
        frames(int(std::ceil(double(s) * 60.0 - 1e-6)));
    }

    void cmdTap(const Words& words) {
        need(words, 2, "tap SEL");
        // Touches the object's place on screen without asking whether it is active or covered, so
        // something else may get the tap. press() makes those checks.
        tapAt(screenPoint(select(words[1])));
    }

    void cmdPress(const Words& words) {
        need(words, 2, "press SEL");
        press(words[1]);
    }

    void cmdDrag(const Words& words) {
        if (words.size() != 4 || words[2] != "to") fail("usage: drag SEL to SEL");
        drag(words[1], words[3]);
    }

    // "nostep" leaves the frame to the next line: a recorded frame that got several events.
    void cmdTouch(const Words& words) {
        bool step = words.back() != "nostep";
        // The length without "nostep": "touch up 10 20 1 nostep" has six words, so n is 5 and the
        // finger is read.
        size_t n = words.size() - (step ? 0 : 1);
        if (n != 4 && n != 5) fail("usage: touch down|move|up X Y [FINGER] [nostep]");
        float x = 0, y = 0;
        int finger = 0;
        if (!parseFloat(words[2], x) || !parseFloat(words[3], y)) fail("touch takes screen pixels X Y");
        if (n == 5 && (!parseInt(words[4], finger) || finger < 0)) fail("a finger is a whole number ≥ 0, not " + quote(words[4]));
        auto& in = w().input();
        if (words[1] == "down") in.touchBegin(finger, {x, y});
        else if (words[1] == "move") in.touchMove(finger, {x, y});
        else if (words[1] == "up") in.touchEnd(finger, {x, y});
        else fail("usage: touch down|move|up X Y [FINGER] [nostep]");
        // Without this frame the event waits in the input for the next line that steps.
        if (step) frames(1);
    }

    void cmdKey(const Words& words) {
        bool step = words.back() != "nostep";
        if (words.size() - (step ? 0 : 1) != 3) fail("usage: key down|up NAME [nostep]");
        if (words[1] == "down") w().input().keyDown(words[2]);
        else if (words[1] == "up") w().input().keyUp(words[2]);
        else fail("usage: key down|up NAME [nostep]");
        if (step) frames(1);
    }

    void cmdSeed(const Words& words) {
        need(words, 2, "seed N");
        // Read as a wider number than the seed, so 5000000000 is refused instead of being cut to
        // another seed.
        unsigned long long v = 0;
        auto r = std::from_chars(words[1].data(), words[1].data() + words[1].size(), v);
        if (r.ec != std::errc() || r.ptr != words[1].data() + words[1].size() || v > 0xffffffffULL)
            fail("seed takes a whole number 0..4294967295, not " + quote(words[1]));
        Random::seed(uint32_t(v));
    }

    void cmdAxis(const Words& words) {
        need(words, 3, "axis NAME VALUE");
        float v = 0;
        if (!parseFloat(words[2], v)) fail("axis takes a number, not " + quote(words[2]));
        // Like seed, platform, set, clear and select, this runs no frame by itself.
        w().input().setAxis(words[1], v);
    }

    void cmdPlatform(const Words& words) {
        need(words, 2, "platform phone|desktop");
        if (words[1] == "phone") w().input().platform = RuntimePlatform::Phone;
        else if (words[1] == "desktop") w().input().platform = RuntimePlatform::Desktop;
        else fail("usage: platform phone|desktop");
    }

    void cmdSet(const Words& words) {
        if (words.size() != 4 || words[1] != "pref") fail("usage: set pref KEY VALUE");
        // The value is read before the pref is touched, so a bad word leaves the old setting in
        // place.
        w().prefs().setInt(words[2], settingValue(words[3]));
    }

    void cmdClear(const Words& words) {
        if (words.size() != 2 || words[1] != "prefs") fail("usage: clear prefs");
        w().prefs().deleteAll();
    }

    void cmdSelect(const Words& words) {
        need(words, 2, "select SEL");
        w().events().setSelected(&select(words[1]));
    }

    void cmdDump(const Words& words) {
        if (words.size() > 2) fail("usage: dump [SEL]");
        dump(words.size() == 2 ? &select(words[1]) : nullptr);
    }

    static int settingValue(const std::string& word) {
        int v = 0;
        if (!parseInt(word, v)) fail("a setting is a whole number, not " + quote(word));
        return v;
    }

    // ---------------------------------------------------------------- expectations

    void expect(const Words& words) {
        // Opposite words share one method, which looks at words[1] to learn which of them was
        // asked.
        static const Command kExpectations[] = {
            {"active", &ScriptRun::expectActive},     {"inactive", &ScriptRun::expectActive},
            {"enabled", &ScriptRun::expectEnabled},   {"disabled", &ScriptRun::expectEnabled},
            {"interactable", &ScriptRun::expectInteractable}, {"noninteractable", &ScriptRun::expectInteractable},
            {"pref", &ScriptRun::expectPref},         {"text", &ScriptRun::expectText},
            {"sprite", &ScriptRun::expectSprite},     {"value", &ScriptRun::expectNumber},
            {"fill", &ScriptRun::expectNumber},       {"alpha", &ScriptRun::expectNumber},
            {"position", &ScriptRun::expectPosition}, {"scene", &ScriptRun::expectScene},
            {"log", &ScriptRun::expectLog},           {"nolog", &ScriptRun::expectNoLog},
            {"played", &ScriptRun::expectPlayed},     {"hint", &ScriptRun::expectHint},
            {"count", &ScriptRun::expectCount},
        };
        if (words.size() < 2) fail("usage: expect WHAT …");
        for (auto& e : kExpectations)
            if (words[1] == e.name) return (this->*e.run)(words);
        fail("unknown expectation " + quote(words[1]));
    }

    void expectActive(const Words& words) {
        // Can be read before the length check, since expect() has already made sure of two words.
        const std::string& what = words[1];
        need(words, 3, "expect active|inactive SEL");
        Object& o = select(words[2]);
        bool on = o.activeInHierarchy();
        // One comparison serves both words: for "inactive" the right side is false, so the check
        // passes when the object is off.
        if (on == (what == "active")) return;
        std::string seen = describe(o) + " is " + (on ? "active" : "inactive");
        // The object itself is on, so some parent must be off. The nearest one is named, to show
        // where to look.
        if (!on && o.activeSelf())
            for (const Object* p = o.parent(); p; p = p->parent())
                if (!p->activeSelf()) {
                    seen += " (its parent " + quote(p->name) + " is off)";
                    break;
                }
        mismatch(describe(o) + " " + what, seen);
    }

    void expectEnabled(const Words& words) {
        const std::string& what = words[1];
        need(words, 4, "expect enabled|disabled SEL COMPONENT");
        Object& o = select(words[2]);
        Component* c = componentOf(o, words[3]);
        if (c->enabled() != (what == "enabled"))
            mismatch(words[3] + " of " + describe(o) + " " + what, std::string("it is ") + (c->enabled() ? "enabled" : "disabled"));
    }

    void expectInteractable(const Words& words) {
        const std::string& what = words[1];
        need(words, 3, "expect interactable|noninteractable SEL");
        Object& o = select(words[2]);
        auto* b = o.get<Button>();
        if (!b) fail(describe(o) + " has no Button");
        // The component's own switch and the button's flag must both be on. Whether the object is
        // active is not part of this check.
        bool on = b->enabled() && b->interactable;
        if (on != (what == "interactable"))
            mismatch(describe(o) + " " + what, std::string("its Button is ") + (on ? "interactable" : "not interactable"));
    }

    void expectPref(const Words& words) {
        need(words, 4, "expect pref KEY VALUE");
        int want = settingValue(words[3]);
        auto& prefs = w().prefs();
        // Tested apart from the value, so a key that was never written is not taken for one that
        // holds 0.
        if (!prefs.hasKey(words[2])) mismatch(words[2] + " = " + words[3], words[2] + " is not set");
        if (prefs.getInt(words[2]) != want) mismatch(words[2] + " = " + words[3], words[2] + " = " + std::to_string(prefs.getInt(words[2])));
    }

    void expectText(const Words& words) {
        need(words, 4, "expect text SEL \"…\"");
        Object& o = select(words[2]);
        Text* t = o.get<Text>();
        // Falls back to a Text below the object, so a button's selector can be used to check its
        // label.
        if (!t) t = o.getInChildren<Text>(true);
        if (!t) fail(describe(o) + " has no Text");
        if (t->text != words[3]) mismatch("text " + quote(words[3]) + " on " + describe(o), "it reads " + quote(t->text));
    }

    void expectSprite(const Words& words) {
        need(words, 4, "expect sprite SEL ID");
        Object& o = select(words[2]);
        const Sprite* s = nullptr;
        // An Image is preferred when the object has both kinds.
        if (auto* i = o.get<Image>()) s = &i->sprite;
        else if (auto* r = o.get<SpriteRenderer>()) s = &r->sprite;
        if (!s) fail(describe(o) + " has no Image or SpriteRenderer");
        if (s->id != words[3]) mismatch("sprite " + quote(words[3]) + " on " + describe(o), "it shows " + quote(s->id));
    }

    // expect value|fill|alpha SEL N: a slider's value, an image's fill amount or alpha.
    void expectNumber(const Words& words) {
        const std::string& what = words[1];
        // The built text is a temporary that lives until need returns, so its c_str is good for
        // the call.
        need(words, 4, ("expect " + what + " SEL N").c_str());
        Object& o = select(words[2]);
        float want = 0, seen = 0;
        if (!parseFloat(words[3], want)) fail("expect " + what + " takes a number, not " + quote(words[3]));
        if (what == "value") {
            auto* sl = o.get<Slider>();
            if (!sl) fail(describe(o) + " has no Slider");
            seen = sl->value;
        } else {
            auto* im = o.get<Image>();
            if (!im) fail(describe(o) + " has no Image");
            seen = what == "fill" ? im->fillAmount : im->color.a;
        }
        // Allows for float rounding: with 0.3 wanted, 0.3005 passes and 0.302 does not.
        if (std::fabs(seen - want) > 0.001f) mismatch(what + " " + words[3] + " on " + describe(o), "it is " + fmt(seen));
    }

    void expectPosition(const Words& words) {
        need(words, 5, "expect position SEL X Y");
        Object& o = select(words[2]);
        float x = 0, y = 0;
        if (!parseFloat(words[3], x) || !parseFloat(words[4], y)) fail("expect position takes world units X Y");
        Vec3 p = o.position();
        // Each axis has its own tolerance of 0.001 world units, and z is not compared.
        if (std::fabs(p.x - x) > 0.001f || std::fabs(p.y - y) > 0.001f)
            mismatch(describe(o) + " at " + words[3] + " " + words[4], "it is at " + fmt(p.x) + " " + fmt(p.y));
    }

    void expectScene(const Words& words) {
        need(words, 3, "expect scene NAME");
        if (w().activeSceneName() != words[2]) mismatch("scene " + quote(words[2]), "the scene is " + quote(w().activeSceneName()));
    }

    // Finds the first line that contains the text anywhere, among all lines since setUp cleared
    // the log. The pointer leads into the log itself, so use it before anything more is logged.
    static const log::Line* logLineWith(const std::string& text) {
        auto& lines = log::lines();
        auto hit = std::find_if(lines.begin(), lines.end(), [&](const log::Line& l) { return l.text.find(text) != std::string::npos; });
        return hit == lines.end() ? nullptr : &*hit;
    }

    void expectLog(const Words& words) {
        need(words, 3, "expect log \"…\"");
        if (logLineWith(words[2])) return;
        auto& lines = log::lines();
        mismatch("a log line with " + quote(words[2]), lines.empty() ? "the log is empty" : "the last line is " + quote(lines.back().text));
    }

    void expectNoLog(const Words& words) {
        need(words, 3, "expect nolog \"…\"");
        if (const log::Line* hit = logLineWith(words[2])) mismatch("no log line with " + quote(words[2]), "logged " + quote(hit->text));
    }

    void expectPlayed(const Words& words) {
        need(words, 3, "expect played CLIP");
        auto& played = w().audio().played;
        const std::string& want = words[2];
        bool found = std::any_of(played.begin(), played.end(), [&](const std::string& p) {
            fs::path f(p);
            // A clip can be named in three ways: "sounds/pop.ogg" is found by that path, by
            // "pop.ogg" and by "pop".
            return p == want || f.filename() == want || f.stem() == want;
        });
        if (found) return;
        std::string seen;
        for (auto& p : played) seen += (seen.empty() ? "" : ", ") + p;
        mismatch("sound " + quote(want) + " played", played.empty() ? "no sound was played" : "played: " + seen);
    }

    // expect hint none | expect hint SEL | expect hint SEL to SEL
    void expectHint(const Words& words) {
        if (words.size() != 3 && !(words.size() == 5 && words[3] == "to")) fail("usage: expect hint none|SEL [to SEL]");
        // Fails when the scene has no active hint, so "expect hint none" means a hint is there and
        // shows nothing.
        HintGesture g = firstHint()->showing();
        auto shows = [&]() {
            if (!g) return std::string("no hint shows");
            return "the hint shows " + (g.target ? "dragging " + describe(*g.item) + " to " + describe(*g.target)
                                                 : "a tap on " + describe(*g.item));
        };
        if (words[2] == "none") {
            if (g) mismatch("no hint", shows());
            return;
        }
        Object& item = select(words[2]);
        Object* target = words.size() == 5 ? &select(words[4]) : nullptr;
        // Without "to SEL" the target must be null, so a hint that shows a drag does not pass for
        // a tap. Objects are compared by identity, and a selector with several matches stands for
        // its first.
        if (g.item != &item || g.target != target)
            mismatch(target ? "the hint dragging " + describe(item) + " to " + describe(*target) : "the hint tapping " + describe(item), shows());
    }

    void expectCount(const Words& words) {
        need(words, 4, "expect count SEL N");
        int want = 0;
        if (!parseInt(words[3], want)) fail("expect count takes a whole number, not " + quote(words[3]));
        // Uses matches() and not select(), so finding nothing is an answer: "expect count name:X
        // 0" checks that X is gone. Inactive objects count too.
        int n = int(matches(words[2]).size());
        if (n != want) mismatch(words[3] + " objects matching " + words[2], std::to_string(n) + " match");
    }

    const PlayOptions& opts_;
    fs::path file_;
    // Empty when the caller gave a data folder; then nothing is deleted at the end.
    fs::path tempData_;
    std::unique_ptr<World> world_;
    // Filled by makeGameWorld beside the world. Selectors by id and `open` need it after the world
    // is built.
    std::shared_ptr<ContentLibrary> content_;
    int line_ = 0;
    int64_t framesRun_ = 0;
    std::set<std::string> reportedHints_;   // each hint problem once per script
    std::vector<std::string> hintProblems_;  // found while the current line ran
};

}  // namespace

// Keeps ScriptRun private to this code, while other commands drive it through PlaySession.
struct PlaySession::Impl {
    ScriptRun run;
};

PlaySession::PlaySession(const PlayOptions& opts, fs::path file) : impl_(new Impl{ScriptRun(opts, std::move(file))}) {}
// Cleans up even when start() failed or was never called, which tearDown allows.
PlaySession::~PlaySession() { impl_->run.tearDown(); }
bool PlaySession::start() { return impl_->run.setUp(); }
PlaySession::Outcome PlaySession::line(int number, const std::string& text) { return impl_->run.runLine(number, text); }
World& PlaySession::world() { return impl_->run.w(); }
int64_t PlaySession::framesRun() const { return impl_->run.framesRun(); }

int runPlay(const PlayOptions& o) {
    int passed = 0, failed = 0;
    for (auto& f : o.files) {
        // A new run for each file, so frame counts and reported hints start afresh; passed and
        // failed add up over all files.
        ScriptRun run(o, f);
        run.run(passed, failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    bool covered = true;
    // Reported once, after all scripts have run. A false result makes the exit code 1 even when no
    // line failed.
    if (o.coverage || !o.coverageExceptions.empty()) covered = reportCoverage(o);
    return failed > 0 || !covered ? 1 : 0;
}

}  // namespace tc::app
