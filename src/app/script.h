// A play script's world, line by line: what `tinycare play` runs, open to other drivers (the monkey).
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/commands.h"

namespace tc {
class World;
}

namespace tc::app {

class PlaySession {
public:
    // `file` names the script in failure lines; `open` paths are relative to its folder.
    PlaySession(const PlayOptions& opts, std::filesystem::path file);
    ~PlaySession();

    // A fresh world, as every script gets; false after printing why.
    bool start();

    enum class Outcome { Blank, Ran, Passed, Failed };
    // Runs one script line; a failure is printed with its line number.
    Outcome line(int number, const std::string& text);

    World& world();
    int64_t framesRun() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tc::app
