// `tinycare monkey`: random play, headless, through every scene and mini-game. It writes play
// scripts and runs them line by line, so whatever it finds replays with `tinycare play`.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/last_words.h"
#include "app/record.h"
#include "app/script.h"
#include "core/GameManager.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/world.h"

namespace tc::app {

namespace fs = std::filesystem;

namespace {

// Ctrl-C or a kill ends a long run after the line in hand, with its summary.
volatile sig_atomic_t stopAsked = 0;
// Sets a flag and nothing else, as little more is allowed inside a signal handler. Episode::run
// looks at it between acts and runMonkey between episodes, so the current script is still closed
// and counted.
void askToStop(int) { stopAsked = 1; }

// Single words without spaces, so key() can write them into a script line unquoted.
const char* const kKeys[] = {"Escape", "Space", "Left", "Right", "Up", "Down", "A", "D", "W", "S"};

// One decimal, so 12.34 is written as 12.3. The session runs the rounded text and not the float,
// so a replay of the saved script gets the same numbers.
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", double(v));
    return b;
}

// One episode: a fresh world, a random start, random input until its frames are used up.
class Episode {
public:
    // The options and the scene list are held by reference and must outlive the episode; the path
    // is its own copy.
    Episode(const MonkeyOptions& o, uint64_t seed, int number, const std::vector<std::string>& scenes, fs::path file)
        : o_(o), rng_(seed), number_(number), scenes_(scenes), file_(std::move(file)) {}

    struct Result {
        // What run() hands back for the totals. `started` stays false when the script file cannot
        // be opened as well as when the session fails to start, and runMonkey gives up with exit
        // code 2 on both.
        int64_t frames = 0;
        int failedLines = 0;
        std::vector<std::string> errorLines;
        std::set<std::string> scenes;  // every scene that was loaded
        std::set<int> miniGames;       // every mini-game launched
        bool started = false;
    };

    // The budget, the limit of 20 failed lines and the stop flag are looked at between acts, so an
    // act that has begun is finished first.
    Result run(int64_t frameBudget) {
        Result r;
        // Mode "w" empties a script left by an earlier run with the same seed and episode number.
        out_ = std::fopen(file_.c_str(), "w");
        if (!out_) {
            std::printf("monkey: cannot write %s\n", file_.c_str());
            return r;
        }
        PlayOptions po;
        po.common = o_.common;
        po.common.dataDir.clear();  // a fresh temporary folder, like any script
        // A fixed start that holds until the "seed" line written by opening() takes over. The
        // script carries its own seed that way and does not depend on a command line option.
        po.seed = 1;
        po.verbose = o_.verbose;
        session_ = std::make_unique<PlaySession>(po, file_);
        r.started = session_->start();
        if (r.started) {
            // Points at the local result so that line() and launchMiniGame() can add to it. It
            // must be set before opening(), which already writes lines, and is good only until run
            // returns.
            result_ = &r;
            opening();
            while (session_->framesRun() < frameBudget && r.failedLines < 20 && !stopAsked) act();
            r.frames = session_->framesRun();
        }
        // Ends the world and removes its temporary data folder. w() must not be used after this.
        session_.reset();
        std::fclose(out_);
        out_ = nullptr;
        return r;
    }

private:
    // A number in 0..n-1, so below(4) gives 0 to 3. For n of 1 or less it returns 0 without
    // drawing from the generator, which keeps an empty range away from the distribution.
    int below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    World& w() { return session_->world(); }

    // Every line is on disk before it runs: a crash inside it leaves the script that led there.
    void line(const std::string& text) {
        std::fputs(text.c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
        // Remembers the log's length, so that the loop below sees just the lines this script line
        // added.
        size_t before = log::lines().size();
        // Counts from 1 and includes comment lines, as ScriptRun::run does, so a reported number
        // is the line's place in the saved file.
        if (session_->line(++lineNumber_, text) == PlaySession::Outcome::Failed) ++result_->failedLines;
        result_->scenes.insert(w().activeSceneName());
        auto& lines = log::lines();
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i].error) result_->errorLines.push_back(lines[i].text);
    }
    void frames(int n) {
        // Zero writes nothing, so callers can pass below(n) as it comes.
        if (n > 0) line("frames " + std::to_string(n));
    }

    void opening() {
        line("# tinycare monkey --seed " + std::to_string(o_.seed) + ", episode " + std::to_string(number_) +
             "; replay: tinycare play " + word(file_.string()));
        // Cut to 32 bits because the seed command refuses anything above 4294967295.
        line("seed " + std::to_string(uint32_t(rng_())));
        if (chance(0.3)) line("platform phone");
        const int coins[] = {0, 1, 49, 50, 100, 1000, 2147483647};
        if (chance(0.8)) line("set pref Coins " + std::to_string(coins[below(7)]));
        // With 3 scenes in the build list this gives 1 to 4, one past the list's length. One time
        // in ten it is 1000000 instead, far beyond it.
        if (chance(0.8)) line("set pref levelReached " + std::to_string(chance(0.9) ? 1 + below(int(w().buildList().size()) + 1) : 1000000));
        loadRandomScene();
        if (chance(0.3)) launchMiniGame();
    }

    static std::string word(const std::string& s) { return SessionRecorder::word(s); }

    void loadRandomScene() {
        if (!scenes_.empty()) line("scene " + word(scenes_[size_t(below(int(scenes_.size())))]));
    }

    // Where the game manager is, as a selector a script can use, and how many mini-games it
    // holds; empty when none is loaded.
    std::string gameManager(int& games) {
        std::string path;
        w().forEachObject([&](Object& o) {
            auto* manager = o.get<GameManager>();
            if (!path.empty() || !manager) return;
            std::string p = o.name;
            // Puts each parent's name in front, so C under B under A becomes "A/B/C".
            for (const Object* up = o.parent(); up; up = up->parent()) p = up->name + "/" + p;
            // Names need not be unique. When the path leads to another object, a script could not
            // reach this manager by it, so the search goes on to the next one.
            if (w().findAnyByPath(p) != &o) return;
            path = "path:" + p;
            games = int(manager->MiniGames.size());
        }, false);
        return path;
    }

    // The shop's launch, as its game buttons make it: from a fresh selection screen, where a
    // player can open the shop (a game launched over a running one is no state a player reaches).
    void launchMiniGame() {
        if (std::find(scenes_.begin(), scenes_.end(), "SELECTION") == scenes_.end()) return;  // not among those asked for
        line("scene SELECTION");
        int games = 0;
        std::string at = gameManager(games);
        if (at.empty() || games <= 0) return;
        int which = below(games);
        result_->miniGames.insert(which);
        line("call " + word(at) + " GameManager OnMiniGames " + std::to_string(which));
    }

    Vec2 screenSize() { return {float(w().screen().width), float(w().screen().height)}; }
    Vec2 anywhere() {
        // One point in twenty may lie up to 50 pixels beyond an edge; the rest fall inside the
        // screen.
        Vec2 s = screenSize();
        // Mostly on screen, now and then just off it.
        if (chance(0.05)) return {between(-50, s.x + 50), between(-50, s.y + 50)};
        return {between(0, s.x), between(0, s.y)};
    }

    // Where an object is on screen; false when there is no camera or it is out of sight.
    bool onScreen(Object& o, Vec2& at) {
        // `at` is written before the bounds are tested, so it means something only when the result
        // is true.
        Camera* cam = w().mainCamera();
        if (!cam) return false;
        Vec3 p = cam->worldToScreen(o.position());
        at = {p.x, p.y};
        Vec2 s = screenSize();
        return std::isfinite(at.x) && std::isfinite(at.y) && at.x >= 0 && at.y >= 0 && at.x <= s.x && at.y <= s.y;
    }

    // Somewhere a finger would do something: a button, a draggable item, a collider.
    bool somewhereLive(bool draggable, Vec2& at) {
        std::vector<Vec2> found;
        // Returning at the first fitting component lists an object at most once, however many
        // handlers it has, so each visible one is equally likely to be picked. `at` is left alone
        // when nothing is found.
        w().forEachObject([&](Object& o) {
            Vec2 p;
            for (auto& c : o.components()) {
                if (!c->alive() || !c->enabled()) continue;
                if (draggable ? c->handlesDrag() : (c->handlesPointer() || c->handlesDrag() || dynamic_cast<Collider2D*>(c.get()))) {
                    if (onScreen(o, p)) found.push_back(p);
                    return;
                }
            }
        }, false);
        if (found.empty()) return false;
        at = found[size_t(below(int(found.size())))];
        return true;
    }

    std::string touch(const char* what, Vec2 p, int finger, bool step = true) {
        std::string s = std::string("touch ") + what + " " + num(p.x) + " " + num(p.y);
        // Finger 0 is left out, as cmdTouch takes a missing finger for 0. Finger 2 at 12, 40.5
        // without a step reads "touch down 12.0 40.5 2 nostep".
        if (finger) s += " " + std::to_string(finger);
        if (!step) s += " nostep";
        return s;
    }

    void tap(Vec2 p) {
        line(touch("down", p, 0));
        // The "down" line already runs one frame, so the finger stays down for 1 to 4 frames.
        frames(below(4));
        line(touch("up", p, 0));
    }

    void drag(Vec2 a, Vec2 b) {
        line(touch("down", a, 0));
        // 3 to 32 moves. t ends at exactly 1, so the last move is at b and the release follows at
        // the same point.
        int steps = 3 + below(30);
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            line(touch("move", a + (b - a) * t, 0));
            frames(below(3));
        }
        line(touch("up", b, 0));
    }

    void fingers() {
        int n = 2 + below(4);
        // Keeps where each of the 2 to 5 fingers last was, so its moves continue from there and it
        // is lifted at that spot. About half of the downs and ups are "nostep", which puts several
        // events into one frame.
        std::vector<Vec2> at(static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) line(touch("down", at[size_t(f)] = anywhere(), f, chance(0.5)));
        for (int k = below(12); k > 0; --k) {
            int f = below(n);
            at[size_t(f)] = at[size_t(f)] + Vec2{between(-40, 40), between(-40, 40)};
            line(touch("move", at[size_t(f)], f, chance(0.7)));
        }
        frames(below(20));
        for (int f = n - 1; f >= 0; --f) line(touch("up", at[size_t(f)], f, chance(0.5)));
        frames(1);  // a last "nostep" lands here
    }

    void key() {
        std::string k = kKeys[below(int(std::size(kKeys)))];
        line("key down " + k);
        frames(below(60));
        line("key up " + k);
    }

    void act() {
        // The bounds below are running sums out of 1000: 230 and 480 give random taps 23% and
        // aimed taps 25%. Changing one bound shifts the share of its neighbour too.
        int roll = below(1000);
        Vec2 a, b;
        if (roll < 230) {
            tap(anywhere());
        } else if (roll < 480) {
            tap(somewhereLive(false, a) ? a : anywhere());
        } else if (roll < 630) {
            if (!somewhereLive(true, a) || chance(0.2)) a = anywhere();
            if (!somewhereLive(false, b) || chance(0.3)) b = anywhere();
            drag(a, b);
        } else if (roll < 710) {
            fingers();
        } else if (roll < 810) {
            key();
        } else if (roll < 850) {
            // Zero has its own one in five chance, since the random range seldom rounds to exactly
            // 0.0.
            line("axis Horizontal " + num(chance(0.2) ? 0.0f : between(-1.5f, 1.5f)));
        } else if (roll < 960) {
            frames(1 + below(chance(0.1) ? 600 : 90));
        } else if (roll < 975) {
            loadRandomScene();
        } else if (roll < 988) {
            launchMiniGame();
        } else if (roll < 996) {
            // 0 clears the prefs, 1 sets Coins and 2 sets levelReached. The values run from -10 to
            // 1989, so negative ones are tried too.
            int which = below(3);
            if (which == 0) line("clear prefs");
            else line(std::string("set pref ") + (which == 1 ? "Coins " : "levelReached ") + std::to_string(int(rng_() % 2000) - 10));
        } else {
            line(std::string("platform ") + (chance(0.5) ? "phone" : "desktop"));
        }
    }

    const MonkeyOptions& o_;
    // The standard fixes this engine's numbers but not those of the distributions, so another
    // standard library may play a seed differently. A saved script does not depend on that.
    std::mt19937_64 rng_;
    int number_;
    const std::vector<std::string>& scenes_;
    fs::path file_;
    std::FILE* out_ = nullptr;
    std::unique_ptr<PlaySession> session_;
    Result* result_ = nullptr;
    int lineNumber_ = 0;
};

// The scenes to start in and load: the build list, or those asked for.
bool sceneList(const MonkeyOptions& o, std::vector<std::string>& out) {
    PlayOptions po;
    po.common = o.common;
    // Starts a whole session just to read the build list. The names are copied out because the
    // list is the world's own and goes with the probe on return.
    PlaySession probe(po, "monkey");
    if (!probe.start()) return false;
    const auto& all = probe.world().buildList();
    if (o.scenes.empty()) {
        out = all;
        return true;
    }
    for (auto& s : o.scenes) {
        if (std::find(all.begin(), all.end(), s) == all.end()) {
            std::printf("monkey: scene \"%s\" is not in the build list\n", s.c_str());
            return false;
        }
        // A name given twice is pushed twice, so it is drawn twice as often and counted twice in
        // the summary.
        out.push_back(s);
    }
    return true;
}

}  // namespace

// Returns 2 when the scenes or an episode cannot be set up, 1 when the run found a failure, else
// 0.
int runMonkey(const MonkeyOptions& o) {
    std::vector<std::string> scenes;
    if (!sceneList(o, scenes)) return 2;
    fs::path dir = o.out.empty() ? fs::temp_directory_path() : fs::path(o.out);
    std::error_code ec;
    // The error is not looked at here: a folder that could not be made shows up when the episode
    // fails to open its script, and is printed there.
    fs::create_directories(dir, ec);

    int64_t frames = 0;
    int episodes = 0, failedLines = 0;
    struct Seen {
        int count = 0;
        std::string script;
    };
    std::map<std::string, Seen> errors;
    std::vector<std::string> kept;
    std::set<std::string> scenesReached;
    std::set<int> miniGames;
    ::signal(SIGINT, askToStop);
    ::signal(SIGTERM, askToStop);
    while (frames < o.frames && !stopAsked) {
        fs::path file = dir / ("monkey-" + std::to_string(o.seed) + "-" + std::to_string(episodes) + ".play");
        std::string note = "\nmonkey: the game died in episode " + std::to_string(episodes) + " of seed " + std::to_string(o.seed) +
                           "; its script up to there is " + file.string() + " (replay: tinycare play " + file.string() + ")\n";
        // Set before the episode starts, since a dying process can no longer build text. The 2 is
        // standard error.
        lastwords::set(2, note);
        // Each episode has its own generator seed: seed 7, episode 3 gives 7 * 1000003 + 3 =
        // 7000024. Neighbouring seeds share none until a run passes a million episodes.
        Episode ep(o, o.seed * 1000003ULL + uint64_t(episodes), episodes, scenes, file);
        // The last episode gets what is left: with 10000 frames asked for and 9500 run, at most
        // 500.
        auto r = ep.run(std::min<int64_t>(o.episodeFrames, o.frames - frames));
        lastwords::clear();
        ++episodes;
        if (!r.started) return 2;
        frames += r.frames;
        failedLines += r.failedLines;
        scenesReached.insert(r.scenes.begin(), r.scenes.end());
        miniGames.insert(r.miniGames.begin(), r.miniGames.end());
        bool keep = r.failedLines > 0;
        for (auto& e : r.errorLines) {
            auto& s = errors[e];
            // True the first time this text is seen in the whole run. Later episodes that log the
            // same error raise the count, but their scripts are not kept for it.
            if (s.count++ == 0) {
                s.script = file.string();
                keep = true;
            }
        }
        if (keep || o.keep) kept.push_back(file.string());
        else fs::remove(file, ec);
    }
    size_t reached = 0;
    // Counts over the scenes asked for, so a scene the game moved to by itself does not raise the
    // number.
    for (auto& name : scenes) reached += scenesReached.count(name);
    if (stopAsked) std::printf("monkey: stopped when asked\n");
    std::printf("monkey seed %llu: %lld frames in %d episodes, %zu of %zu scenes and %zu mini-games played; %d failed lines, "
                "%zu distinct error lines\n",
                static_cast<unsigned long long>(o.seed), static_cast<long long>(frames), episodes, reached, scenes.size(),
                miniGames.size(), failedLines, errors.size());
    for (auto& [text, s] : errors) std::printf("error line (%d×, first in %s): %s\n", s.count, s.script.c_str(), text.c_str());
    if (!o.keep)
        for (auto& k : kept) std::printf("kept %s\n", k.c_str());
    bool failed = failedLines > 0 || (o.errorsFail && !errors.empty());
    return failed ? 1 : 0;
}

}  // namespace tc::app
