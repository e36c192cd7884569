/*
 * Turns live input and frame counts into a script that can replay the session. begin writes the
 * starting state and hooks the world's input callback, which queues events in pending_.
 * beforeFrame drains that queue into lines just before the frame runs, and afterFrame adds an
 * expectation when the active scene has changed. Frames without input are only counted in idle_,
 * and that count has to be written before any later line to keep the script in order. open must
 * come before begin, since write drops lines while there is no file, and startScene before the
 * first beforeFrame.
 */
#include "app/record.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/last_words.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/world.h"

namespace tc::app {

namespace {

// Enough digits that a float read back is the float written.
std::string number(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", double(v));
    return b;
}

std::string lineFor(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown: return "key down " + SessionRecorder::word(e.key);
        case K::KeyUp: return "key up " + SessionRecorder::word(e.key);
        default: break;
    }
    const char* what = e.kind == K::TouchDown ? "down" : e.kind == K::TouchMove ? "move" : "up";
    std::string s = std::string("touch ") + what + " " + number(e.position.x) + " " + number(e.position.y);
    // Finger 0 is left implicit: a press at (12, 40.5) gives "touch down 12 40.5", and finger 2
    // would add " 2".
    if (e.finger != 0) s += " " + std::to_string(e.finger);
    return s;
}

}  // namespace

std::string SessionRecorder::word(const std::string& s) {
    // An empty string counts as not plain, so it comes out as "" and still holds its place in the
    // line.
    bool plain = !s.empty();
    for (char c : s) plain = plain && c != ' ' && c != '\t' && c != '"' && c != '#' && c != '\\';
    if (plain) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

SessionRecorder::~SessionRecorder() { finish(); }

bool SessionRecorder::open(const std::string& file, std::string& error) {
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + file + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void SessionRecorder::write(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);  // a crash in the next frame still finds this line on disk
}

void SessionRecorder::writeIdle() {
    if (idle_ > 0) write("frames " + std::to_string(idle_));
    idle_ = 0;
}

void SessionRecorder::begin(World& world, uint32_t seed, const std::string& replayHint) {
    // finish, which the destructor also runs, reads the world through this pointer, so finish must
    // run before the world is destroyed.
    world_ = &world;
    Random::seed(seed);
    std::time_t now = std::time(nullptr);
    char when[64];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    write(std::string("# A Tiny Care session recorded ") + when + ". Replay: " + replayHint);
    write("seed " + std::to_string(seed));
    write(std::string("platform ") + (world.input().platform == RuntimePlatform::Phone ? "phone" : "desktop"));
    // Cleared before the set lines, so a replay starts with just the settings listed here.
    write("clear prefs");
    for (auto& [k, v] : world.prefs().all()) write("set pref " + word(k) + " " + std::to_string(v));
    world.input().onEvent = [this](const InputEvent& e) {
        // Moves of one finger within a frame end where the last one went.
        if (e.kind == InputEvent::Kind::TouchMove && !pending_.empty() && pending_.back().kind == e.kind &&
            pending_.back().finger == e.finger) {
            // Only the newest queued event is compared, so moves of two fingers that alternate
            // stay separate and in order.
            pending_.back().position = e.position;
            return;
        }
        pending_.push_back(e);
    };
}

void SessionRecorder::beforeFrame() {
    if (!world_) return;
    if (first_) {
        // The scene line runs the first frame, so this frame's input goes in before it.
        for (auto& e : pending_) write(lineFor(e) + " nostep");
        write(sceneLine_.empty() ? "# (no scene could be loaded)\nframes 1" : sceneLine_);
        scene_ = world_->activeSceneName();
        first_ = false;
    } else if (pending_.empty()) {
        ++idle_;
    } else {
        // After 30 quiet frames and then a key press, "frames 30" goes out ahead of the key line.
        writeIdle();
        // With three events the first two get "nostep" and the last does not, so the group
        // advances the replay by one frame.
        for (size_t i = 0; i + 1 < pending_.size(); ++i) write(lineFor(pending_[i]) + " nostep");
        write(lineFor(pending_.back()));  // runs the frame
    }
    pending_.clear();
    lastWordsForThisFrame();
}

void SessionRecorder::lastWordsForThisFrame() {
    if (!file_) return;
    // Dying inside this frame: the frames run since the last line, this one included.
    std::string words = idle_ > 0 ? "frames " + std::to_string(idle_) + "\n" : "";
    words += "# the game stopped in the frame above\n";
    lastwords::set(fileno(file_), words);
}

void SessionRecorder::afterFrame() {
    if (!world_ || world_->activeSceneName() == scene_) return;
    scene_ = world_->activeSceneName();
    writeIdle();
    write("expect scene " + word(scene_));
    // writeIdle has just put the counted frames in the file, so the words set before the frame
    // would repeat them.
    lastWordsForThisFrame();
}

void SessionRecorder::finish() {
    if (!file_) return;
    // Withdrawn while the descriptor is still open, and before writeIdle writes the same frames.
    lastwords::clear();
    if (world_) {
        world_->input().onEvent = nullptr;
        writeIdle();
        write("# the state the session ended in");
        write("expect scene " + word(world_->activeSceneName()));
        for (auto& [k, v] : world_->prefs().all()) write("expect pref " + word(k) + " " + std::to_string(v));
    }
    std::fclose(file_);
    // Makes a second call, such as the destructor's, return at once.
    file_ = nullptr;
}

}  // namespace tc::app
