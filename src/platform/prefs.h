#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// The persistent store of integer settings: key -> int32, kept in one file, settings.json.
// Changes are written at the end of the frame that made them: a temporary file of our own,
// fsynced, renamed over the old one, and the folder fsynced, so a crash, a kill or a power cut
// leaves either the old file or the new one. One running copy of the game owns a folder at a
// time (a lock on settings.lock); another copy reads the folder but never writes it.
class Prefs {
public:
    // Files larger than this are not settings the game wrote.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Where saves go when no folder is given: $XDG_DATA_HOME/TinyCare or ~/.local/share/TinyCare.
    static std::filesystem::path defaultFolder();

    struct Range {
        int32_t min, max;
    };
    using Ranges = std::map<std::string, Range, std::less<>>;

    // What a settings text holds: every entry that could be read (values out of their range
    // clamped into it) and a description of each problem. Never throws, whatever the text.
    struct ReadResult {
        std::map<std::string, int32_t> values;
        std::vector<std::string> problems;
    };
    static ReadResult read(std::string_view text, const Ranges& ranges = {});

    Prefs() = default;
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;
    ~Prefs();

    // The values a key may hold (set before open); a stored value outside is a damage warning
    // and is clamped. Every key may hold any 32-bit value unless said otherwise.
    void keepWithin(const std::string& key, int32_t min, int32_t max) { ranges_[key] = {min, max}; }

    // Opens (or starts) the store in `folder`. Empty folder = memory only. A damaged file is
    // reported once and kept as "<file>.damaged", and the game goes on with what could be read.
    // When that copy cannot be made, or the file is no regular file, or another copy of the
    // game holds the folder, the file is left as it is and this run does not save (said once).
    void open(const std::filesystem::path& folder);
    const std::filesystem::path& file() const { return file_; }

    // False when this run keeps its settings in memory only (see open); why is in the log.
    bool saving() const { return saving_; }

    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    void setInt(const std::string& key, int32_t value);
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, int32_t>& all() const { return values_; }

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed; returns false (and logs once) when it cannot.
    bool flush();

private:
    void close();
    void stopSaving(const std::string& why);
    bool takeLock();
    void readFile();
    void reportDamage(const std::vector<std::string>& problems, const std::string& bytes, bool haveBytes);
    // Each returns the reason it failed, empty when done.
    std::string keepDamagedCopy(const std::string& bytes, bool haveBytes);
    std::string writeAtomically(const char* name, const std::string& bytes);

    std::filesystem::path folder_, file_;
    std::map<std::string, int32_t> values_;
    Ranges ranges_;
    int dirFd_ = -1, lockFd_ = -1;
    bool saving_ = false;
    bool dirty_ = false;
    bool writeFailed_ = false;
};

}  // namespace tc
