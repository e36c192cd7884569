#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace tc {

// The persistent store of integer settings: key -> int32, kept in one file.
// Changes are written at the end of the frame that made them (temp file, flush, rename).
class Prefs {
public:
    // Where saves go when no folder is given: $XDG_DATA_HOME/TinyCare or ~/.local/share/TinyCare.
    static std::filesystem::path defaultFolder();

    // Opens (or starts) the store in `folder`. A damaged file is reported once, moved aside
    // as "<file>.damaged" and the game goes on with an empty store. Empty folder = memory only.
    void open(const std::filesystem::path& folder);
    const std::filesystem::path& file() const { return file_; }

    int32_t getInt(const std::string& key, int32_t defaultValue = 0) const;
    void setInt(const std::string& key, int32_t value);
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::map<std::string, int32_t>& all() const { return values_; }

    bool dirty() const { return dirty_; }
    // Writes the file if anything changed; returns false (and logs) when it cannot.
    bool flush();

private:
    std::filesystem::path file_;
    std::map<std::string, int32_t> values_;
    bool dirty_ = false;
    bool writeFailed_ = false;
};

}  // namespace tc
