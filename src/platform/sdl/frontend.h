// The desktop front end: a window that shows, sounds and plays a world.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace tc {
class World;
}

namespace tc::sdl {

struct FrontendOptions {
    std::filesystem::path contentDir;
    bool phone = false;        // report the platform as a phone
    bool mouseIsTouch = true;  // the left mouse button is finger 0
    double quitAfterSeconds = 0;  // > 0: close by itself (benchmarks)
    // Set when recording: each frame is exactly 1/60 s and runs between the two (see Session).
    std::function<void()> beforeFrame, afterFrame;
};

// Hands a web address to the system's browser; anything but http(s) is refused with a log line.
bool openWebAddress(const std::string& url);

// Gives the world real sound (before its scene loads, so sources that play on start are heard).
// Without a sound device the world keeps its silent one, after one line in the log.
void startSound(World& world, const std::filesystem::path& contentDir);

// What both front ends give the world: web addresses open in the system's browser, and the
// platform it runs on.
void connectWorld(World& world, const FrontendOptions& options);

// Runs the world in a window until it is closed (with the sound startSound gave it, if any). Returns the process exit code; without a
// display it says so in one line and returns 1.
int runWindow(World& world, const FrontendOptions& options);

// Steps `frames` frames of exactly 1/60 s without a window (any video driver, or none), drawing
// each one in software, and writes the last as a PNG. Returns false after one line on failure.
bool saveScreenshot(World& world, const std::filesystem::path& contentDir, int frames, const std::string& file);

}  // namespace tc::sdl
