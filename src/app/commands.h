#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tc::app {

// Options shared by every way of running the game.
struct Options {
    std::string contentDir;  // empty: the build's own content folder
    std::string dataDir;     // empty: the player's data folder (play: a fresh temporary folder)
};

std::string resolveContentDir(const std::string& override);

struct WindowOptions {
    Options common;
    std::string scene;        // name or build index; empty = index 0
    std::string screenshot;   // write a PNG of the last frame and exit
    int frames = 0;
    bool phone = false;
    bool noMouseTouch = false;
    double quitAfter = 0;     // seconds; 0 = run until closed
    bool verbose = false;     // echo every log line, not only errors
    std::string record;       // write the session as a play script to this file
};

struct PlayOptions {
    Options common;
    std::vector<std::string> files;
    unsigned seed = 1;
    bool verbose = false;  // echo the game's log lines
    bool checkHints = false;  // every frame, the hint's next step must be reachable by a finger
    int64_t frameBudget = 0;  // > 0: frames beyond this many in one script are skipped (the fuzzer's bound)
    bool coverage = false;           // report what the level scenes ran
    std::string coverageExceptions;  // non-empty: fail on unreached rows not listed here (implies coverage)
};

struct BenchOptions {
    Options common;
    std::vector<int> cells;  // empty: 40, 400, 4000
    int frames = 3000;
    int runs = 3;
    int sequences = 100000;
    int hz = 0;  // physics steps per second; 0: the game's own fixed step
};

struct MonkeyOptions {
    Options common;
    int64_t frames = 200000;       // in all, over as many episodes as it takes
    int64_t episodeFrames = 5000;  // each episode is a fresh world and its own script
    uint64_t seed = 1;
    std::vector<std::string> scenes;  // empty: the whole build list
    std::string out;                  // where episode scripts are written (default: the temp folder)
    bool errorsFail = false;          // an error line in the log fails the run too
    bool keep = false;                // keep every episode's script, not only those that found something
    bool verbose = false;
};

int runWindow(const WindowOptions& o);
int runMonkey(const MonkeyOptions& o);
int runPlay(const PlayOptions& o);
// The coverage report of what the scripts ran; returns false when a row that must be reached is not.
bool reportCoverage(const PlayOptions& o);
int runCheck(const Options& o, const std::string& dir);
int runBench(const BenchOptions& o);

}  // namespace tc::app
