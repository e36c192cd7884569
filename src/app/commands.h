#pragma once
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
};

struct BenchOptions {
    Options common;
    std::vector<int> cells;  // empty: 40, 400, 4000
    int frames = 3000;
    int runs = 3;
    int sequences = 100000;
};

int runWindow(const WindowOptions& o);
int runPlay(const PlayOptions& o);
int runCheck(const Options& o, const std::string& dir);
int runBench(const BenchOptions& o);

}  // namespace tc::app
