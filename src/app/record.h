// `tinycare --record FILE.play`: the window's session written as a play script as it goes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input.h"

namespace tc {
class World;
}

namespace tc::app {

class SessionRecorder {
public:
    SessionRecorder() = default;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    ~SessionRecorder();

    // Creates (or empties) `file`; false with a one-line reason.
    bool open(const std::string& file, std::string& error);

    // Before the first scene loads: seeds the shared generator with `seed` and writes what the
    // replay must start from (the seed, the platform, every setting), then follows the input.
    // `replayHint` is how to replay it, for the comment at the top.
    void begin(World& world, uint32_t seed, const std::string& replayHint);
    // The script line that loads the scene the session starts in (`scene menu`, `open /x.json`).
    void startScene(const std::string& line) { sceneLine_ = line; }

    // Around every frame of the session (see sdl::Session::recordFrames).
    void beforeFrame();
    void afterFrame();

    // The end state as expectations (scene, settings), and the file is closed. Called once;
    // a crash before it still leaves every input up to the crash in the file.
    void finish();

    // A word of a script line: quoted when it holds spaces, quotes or a '#'.
    static std::string word(const std::string& s);

private:
    void write(const std::string& line);
    void writeIdle();
    void lastWordsForThisFrame();

    std::FILE* file_ = nullptr;
    World* world_ = nullptr;
    std::vector<InputEvent> pending_;
    std::string sceneLine_, scene_;
    int64_t idle_ = 0;  // frames run without input since the last line
    bool first_ = true;
};

}  // namespace tc::app
