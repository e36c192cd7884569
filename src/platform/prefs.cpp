#include "platform/prefs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/log.h"

namespace tc {

namespace fs = std::filesystem;

fs::path Prefs::defaultFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "TinyCare";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "TinyCare";
    return fs::current_path() / "TinyCare-data";
}

void Prefs::open(const fs::path& folder) {
    values_.clear();
    dirty_ = false;
    file_.clear();
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    file_ = folder / "settings.json";
    if (!fs::exists(file_)) return;

    std::ifstream in(file_);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string problem;
    try {
        auto j = nlohmann::json::parse(buf.str());
        if (!j.is_object()) {
            problem = "top level is not an object";
        } else {
            for (auto& [k, v] : j.items()) {
                if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                    v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                    problem = "value of \"" + k + "\" is not a 32-bit integer";
                    continue;  // keep what can be read
                }
                values_[k] = int32_t(v.get<int64_t>());
            }
        }
    } catch (const std::exception& e) {
        problem = std::string("not valid JSON (") + e.what() + ")";
        values_.clear();
    }
    if (!problem.empty()) {
        fs::path aside = file_;
        aside += ".damaged";
        fs::copy_file(file_, aside, fs::copy_options::overwrite_existing, ec);
        log::error("settings file " + file_.string() + ": " + problem + "; a copy is kept as " + aside.string());
        dirty_ = true;  // rewrite a clean file with what could be read
    }
}

int32_t Prefs::getInt(const std::string& key, int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Prefs::setInt(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (inserted || it->second != value) {
        it->second = value;
        dirty_ = true;
    }
}

void Prefs::deleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

void Prefs::deleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool Prefs::flush() {
    if (!dirty_) return true;
    dirty_ = false;
    if (file_.empty()) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string text = j.dump(2) + "\n";
    fs::path tmp = file_;
    tmp += ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) {
        ok = std::fflush(f) == 0 && ok;
        ok = ::fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    std::error_code ec;
    if (ok) fs::rename(tmp, file_, ec);
    if (!ok || ec) {
        // Said once; later frames retry quietly so a full disk does not flood the log.
        if (!writeFailed_) log::error("settings file " + file_.string() + ": could not be written; will retry");
        writeFailed_ = true;
        fs::remove(tmp, ec);
        dirty_ = true;
        return false;
    }
    writeFailed_ = false;
    return true;
}

}  // namespace tc
