#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/log.h"

namespace tc {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFile = "settings.json";
constexpr const char* kDamaged = "settings.json.damaged";
constexpr const char* kLock = "settings.lock";

std::string errnoText() { return std::strerror(errno); }

// A key as it may appear in a log line: a damaged file can hold a megabyte-long one.
std::string shown(std::string_view key) {
    std::string s(key.substr(0, 40));
    if (key.size() > 40) s += "…";
    return "\"" + s + "\"";
}

// Reads a flat object of whole numbers without building a document: whatever the text holds
// (nesting a million deep, numbers beyond any type), memory stays in proportion to the entries.
class FlatReader : public nlohmann::json_sax<nlohmann::json> {
public:
    FlatReader(Prefs::ReadResult& out, const Prefs::Ranges& ranges) : out_(out), ranges_(ranges) {}

    bool null() override { return notANumber(); }
    bool boolean(bool) override { return notANumber(); }
    bool string(string_t&) override { return notANumber(); }
    bool binary(binary_t&) override { return notANumber(); }
    bool number_integer(number_integer_t v) override { return whole(v < 0, v < 0 ? -(v + 1) : v, v < 0 ? 1 : 0); }
    bool number_unsigned(number_unsigned_t v) override { return whole(false, v, 0); }
    bool number_float(number_float_t, const string_t& text) override {
        // Digits too many for 64 bits still make a whole number, just a huge one.
        bool negative = !text.empty() && text[0] == '-';
        bool digits = text.size() > size_t(negative);
        for (size_t i = negative; i < text.size(); ++i) digits = digits && text[i] >= '0' && text[i] <= '9';
        if (digits) return whole(negative, std::numeric_limits<uint64_t>::max(), 0);
        return notANumber();
    }
    bool start_object(std::size_t) override { return enter(true); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(false); }
    bool end_array() override { return leave(); }
    bool key(string_t& k) override {
        if (inTopObject()) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        if (auto at = what.find("] "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos) what = what.substr(at + 2);
        out_.problems.push_back("not valid JSON (" + what + ")");
        return false;
    }

    bool sawObject() const { return top_; }

private:
    bool inTopObject() const { return depth_ == 1 && top_; }

    // A list or an object begins: the top-level object, else something that is no number.
    bool enter(bool object) {
        if (depth_ == 0 && object) top_ = true;
        else if (depth_ == 0 || inTopObject()) notANumber();
        ++depth_;
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }

    bool notANumber() {
        if (depth_ == 0) out_.problems.push_back("the top level is not an object");
        else if (inTopObject()) out_.problems.push_back("the value of " + shown(key_) + " is not a whole number");
        return true;
    }

    // A whole number given as sign and magnitude (the magnitude of a negative one less one, so
    // that the lowest 64-bit value fits), clamped to 32 bits and the key's own range.
    bool whole(bool negative, uint64_t magnitude, uint64_t plus) {
        if (!inTopObject()) return depth_ == 0 ? notANumber() : true;
        constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        int64_t v;
        bool beyond = false;
        if (negative) {
            beyond = magnitude + plus > uint64_t(-(lo + 1)) + 1;
            v = beyond ? lo : -int64_t(magnitude) - int64_t(plus);
        } else {
            beyond = magnitude > uint64_t(hi);
            v = beyond ? hi : int64_t(magnitude);
        }
        int64_t read = v;
        auto r = ranges_.find(key_);
        if (r != ranges_.end()) read = std::clamp<int64_t>(v, r->second.min, r->second.max);
        if (beyond)
            out_.problems.push_back("the value of " + shown(key_) + " is beyond a 32-bit number; read as " + std::to_string(read));
        else if (read != v)
            out_.problems.push_back("the value of " + shown(key_) + " (" + std::to_string(v) + ") is out of its range " +
                                    std::to_string(r->second.min) + ".." + std::to_string(r->second.max) + "; read as " +
                                    std::to_string(read));
        v = read;
        out_.values[key_] = int32_t(v);
        return true;
    }

    Prefs::ReadResult& out_;
    const Prefs::Ranges& ranges_;
    int depth_ = 0;
    bool top_ = false;
    std::string key_;
};

// What a path is when it is not a regular file, for the log.
std::string kindOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a named pipe";
    if (S_ISSOCK(m)) return "a socket";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    return "not a regular file";
}

std::string cannotRead() { return "it cannot be read (" + errnoText() + ")"; }

// The rest of an open file, stopping once it is larger than any settings file: the reason when
// it cannot be read.
std::string readAll(int fd, std::string& bytes, bool& tooLarge) {
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return cannotRead();
        if (n == 0) return "";
        bytes.append(buf, size_t(n));
        if (bytes.size() > Prefs::kMaxFileBytes) {  // it grew while we read
            tooLarge = true;
            return "";
        }
    }
}

// Reads and closes the settings file: its bytes unless it is too large, or the reason when it is
// no regular file or cannot be read.
std::string readSettingsFile(int fd, std::string& bytes, bool& tooLarge) {
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0) why = cannotRead();
    else if (!S_ISREG(st.st_mode)) why = "it is " + kindOf(st.st_mode) + ", not a file";
    else if (size_t(st.st_size) > Prefs::kMaxFileBytes) tooLarge = true;
    else why = readAll(fd, bytes, tooLarge);
    ::close(fd);
    return why;
}

// Writes all of `bytes` and flushes them to the disk: the reason when it cannot.
std::string writeAllSynced(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return errnoText();
        done += size_t(n);
    }
    return ::fsync(fd) == 0 ? "" : errnoText();
}

// A name no other file in the folder has, so nothing planted there is opened or written through.
std::string uniqueName(const char* base) {
    static std::atomic<unsigned> counter{0};
    static std::mt19937_64 noise(std::random_device{}());
    return std::string(base) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(noise() % 1000000007u);
}

}  // namespace

Prefs::ReadResult Prefs::read(std::string_view text, const Ranges& ranges) {
    ReadResult out;
    FlatReader reader(out, ranges);
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception& e) {
        out.problems.push_back(std::string("not readable (") + e.what() + ")");
    }
    if (!reader.sawObject() && out.problems.empty()) out.problems.push_back("the top level is not an object");
    return out;
}

fs::path Prefs::defaultFolder() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "TinyCare";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "TinyCare";
    return fs::current_path() / "TinyCare-data";
}

Prefs::~Prefs() { close(); }

void Prefs::close() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing releases the lock
    if (dirFd_ >= 0) ::close(dirFd_);
    lockFd_ = dirFd_ = -1;
    saving_ = false;
}

void Prefs::stopSaving(const std::string& why) {
    log::error("settings file " + file_.string() + ": " + why + "; it is left as it is and this run will not save progress");
    saving_ = false;
}

void Prefs::open(const fs::path& folder) {
    close();
    values_.clear();
    dirty_ = false;
    writeFailed_ = false;
    folder_ = folder;
    file_.clear();
    if (folder.empty()) return;
    file_ = folder / kFile;
    std::error_code ec;
    fs::create_directories(folder, ec);
    dirFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0) {
        stopSaving("its folder cannot be opened (" + errnoText() + ")");
        return;
    }
    saving_ = takeLock();
    if (saving_) {
        // Temporary files of a run that was killed mid-save (and any planted under such a name).
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (name.rfind(std::string(kFile) + ".tmp", 0) == 0 || name.rfind(std::string(kDamaged) + ".tmp", 0) == 0)
                ::unlinkat(dirFd_, name.c_str(), 0);
        }
    }
    readFile();
}

bool Prefs::takeLock() {
    // The lock goes with the process, however it ends; O_CLOEXEC keeps it from programs we start.
    lockFd_ = ::openat(dirFd_, kLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (lockFd_ < 0) {
        stopSaving("its lock file cannot be made (" + errnoText() + ")");
        return false;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EWOULDBLOCK) {
        log::error("settings folder " + folder_.string() +
                   " is in use by another running copy of Tiny Care; this copy will not save progress");
    } else {
        stopSaving("its lock cannot be taken (" + errnoText() + ")");
    }
    ::close(lockFd_);
    lockFd_ = -1;
    return false;
}

void Prefs::readFile() {
    if (dirFd_ < 0) return;
    // No following a link and no waiting on a pipe: only a regular file of sane size is read.
    int fd = ::openat(dirFd_, kFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // a first run
        if (saving_) stopSaving(errno == ELOOP ? "it is a symbolic link" : cannotRead());
        return;
    }
    std::string bytes;
    bool tooLarge = false;
    if (std::string why = readSettingsFile(fd, bytes, tooLarge); !why.empty()) {
        if (saving_) stopSaving(why);
        return;
    }
    std::vector<std::string> problems;
    if (tooLarge) {
        problems.push_back("it is larger than " + std::to_string(kMaxFileBytes / (1 << 20)) + " MB");
    } else {
        ReadResult r = read(bytes, ranges_);
        values_ = std::move(r.values);
        problems = std::move(r.problems);
    }
    if (!problems.empty()) reportDamage(problems, bytes, !tooLarge);
}

void Prefs::reportDamage(const std::vector<std::string>& problems, const std::string& bytes, bool haveBytes) {
    std::string what = problems.front();
    if (problems.size() > 1) what += " (and " + std::to_string(problems.size() - 1) + " more problems)";
    if (!saving_) {
        log::error("settings file " + file_.string() + ": " + what + "; no copy is made, as this run does not save");
        return;
    }
    if (std::string why = keepDamagedCopy(bytes, haveBytes); !why.empty()) {
        stopSaving(what + "; no copy of it could be made (" + why + ")");
        return;
    }
    log::error("settings file " + file_.string() + ": " + what + "; a copy is kept as " + (folder_ / kDamaged).string());
    dirty_ = true;  // rewrite a clean file with what could be read
}

std::string Prefs::keepDamagedCopy(const std::string& bytes, bool haveBytes) {
    // A second name for the very file keeps it byte for byte, whatever its size; where the file
    // system has no hard links, the bytes read are written out instead.
    std::string tmp = uniqueName(kDamaged);
    if (::linkat(dirFd_, kFile, dirFd_, tmp.c_str(), 0) != 0) return haveBytes ? writeAtomically(kDamaged, bytes) : errnoText();
    if (::renameat(dirFd_, tmp.c_str(), dirFd_, kDamaged) == 0 && ::fsync(dirFd_) == 0) return "";
    std::string why = errnoText();
    ::unlinkat(dirFd_, tmp.c_str(), 0);
    return why;
}

std::string Prefs::writeAtomically(const char* name, const std::string& bytes) {
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = uniqueName(name);
        fd = ::openat(dirFd_, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errnoText();
    }
    if (fd < 0) return errnoText();
    std::string why = writeAllSynced(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = errnoText();
    if (why.empty() && ::renameat(dirFd_, tmp.c_str(), dirFd_, name) == 0)
        return ::fsync(dirFd_) == 0 ? "" : errnoText();  // the rename survives a power cut
    if (why.empty()) why = errnoText();
    ::unlinkat(dirFd_, tmp.c_str(), 0);
    return why;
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
    if (!saving_) return true;  // memory only, or said at open why not
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) j[k] = v;
    std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::string why = writeAtomically(kFile, text); !why.empty()) {
        // Said once; later frames retry quietly so a full disk does not flood the log.
        if (!writeFailed_) log::error("settings file " + file_.string() + ": could not be written (" + why + "); will retry");
        writeFailed_ = true;
        dirty_ = true;
        return false;
    }
    writeFailed_ = false;
    return true;
}

}  // namespace tc
