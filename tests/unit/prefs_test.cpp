/*
 * Opens the settings store on real folders under the system's temporary directory, then checks
 * values, log lines and the files left on disk. Most tests plant a file or an obstacle first, open
 * the store the way the game does, and expect one error line, a defined set of values and a known
 * state of the folder. The outcomes fall into two kinds: a damaged file is copied aside and saving
 * goes on, or the store only plays from memory and leaves the disk alone. The last tests fork
 * child processes that save in a loop, to see what a kill or a second running copy does to the
 * file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {

// The ends of the range that stored numbers are held to: 99999999999 in a file is read as
// 2147483647.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The process id keeps runs at the same time apart. The folder is emptied first, since an earlier
// run that failed may have left one under the same name.
fs::path freshDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("tinycare-prefs-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}
// Read as binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string, which the reader then reports as not valid JSON.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The store as the game opens it: coins are never negative.
void openAsGame(Prefs& p, const fs::path& dir) {
    // The range is set before opening so that it covers the value read from the file too: -5 coins
    // come in as 0.
    p.keepWithin("Coins", 0, kMax);
    p.open(dir);
}

// Matches ".tmp" anywhere in the name, so names with something after it are found as well.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path().filename().string());
    return out;
}

// The log is shared by the whole process, so a test that counts these lines clears it before
// opening the store.
std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (auto& l : log::lines())
        if (l.error) out.push_back(l.text);
    return out;
}

}  // namespace

TEST(Prefs, ValuesSurviveReopeningAndAreWrittenAtTheEndOfTheFrame) {
    fs::path dir = freshDir("roundtrip");
    {
        // The world is closed at the end of this block, so the store below opens the folder on its
        // own and has only the file to read from.
        World w;
        w.prefs().open(dir);
        EXPECT_TRUE(w.prefs().saving());
        EXPECT_FALSE(w.prefs().hasKey("Coins"));
        EXPECT_EQ(w.prefs().getInt("Coins", 50), 50);
        w.prefs().setInt("Coins", 75);
        w.prefs().setInt("levelReached", -3);
        EXPECT_FALSE(fs::exists(dir / "settings.json")) << "nothing is written before the frame ends";
        // The end of a step is what saves; the test makes no call to flush.
        w.step(1.0 / 60);
        EXPECT_TRUE(fs::exists(dir / "settings.json"));
        EXPECT_TRUE(leftovers(dir).empty());
    }
    // Opened without a range for any key, and the negative level comes back unchanged.
    Prefs p;
    p.open(dir);
    EXPECT_EQ(p.getInt("Coins"), 75);
    EXPECT_EQ(p.getInt("levelReached"), -3);
    fs::remove_all(dir);
}

// Each row is a file with some fault and the values that should survive it. What could be read is
// kept even when the rest is broken: in the first row the text stops after a comma, yet the 12
// coins count.
TEST(Prefs, DamagedFileIsReportedKeptAsideAndTheGameGoesOnWithWhatCouldBeRead) {
    // A reader that called itself once for each bracket could run out of stack on this. The value
    // has to be passed over while the coins before it are kept.
    std::string deep = "{\"Coins\": 4, \"levelReached\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* what;
        std::string text;
        int coins, level;  // what is read (-1: absent)
        const char* says;
    } cases[] = {
        {"cut short", "{\"Coins\": 12,", 12, -1, "not valid JSON"},
        {"beyond 32 bits", "{\"Coins\": 12, \"levelReached\": 99999999999}", 12, kMax, "\"levelReached\" is beyond a 32-bit number"},
        {"beyond 64 bits", "{\"Coins\": 18446744073709551615, \"levelReached\": -99999999999999999999999}", kMax, kMin,
         "beyond a 32-bit number; read as 2147483647"},
        {"negative coins", "{\"Coins\": -5, \"levelReached\": -5}", 0, -5, "\"Coins\" (-5) is out of its range"},
        {"coins far below", "{\"Coins\": -9999999999}", 0, -1, "\"Coins\" is beyond a 32-bit number; read as 0"},
        {"a text value", "{\"Coins\": \"many\", \"levelReached\": 3}", -1, 3, "\"Coins\" is not a whole number"},
        {"not whole", "{\"levelReached\": 2.5, \"Coins\": 1e400}", -1, -1, "\"levelReached\" is not a whole number (and 1 more"},
        {"not an object", "[1, 2, {\"Coins\": 3}]", -1, -1, "the top level is not an object"},
        {"nested a hundred thousand deep", deep, 4, -1, "\"levelReached\" is not a whole number"},
        {"empty", "", -1, -1, "not valid JSON"},
    };
    for (auto& c : cases) {
        fs::path dir = freshDir("damaged");
        writeFile(dir / "settings.json", c.text);
        log::clear();
        Prefs p;
        openAsGame(p, dir);
        auto errors = errorLines();
        // One line for the file, however many faults it has: the row with two bad values names the
        // first and says there is 1 more.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": said once";
        EXPECT_NE(errors[0].find((dir / "settings.json").string()), std::string::npos) << c.what;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find("a copy is kept as"), std::string::npos) << c.what;
        // The copy holds the original bytes, not the values as they were understood.
        EXPECT_EQ(readAll(dir / "settings.json.damaged"), c.text) << c.what << ": the damaged file is kept";
        // The fallback of -1 marks a missing key, so a coin value that was dropped can be told
        // from one held at 0.
        EXPECT_EQ(p.getInt("Coins", -1), c.coins) << c.what;
        EXPECT_EQ(p.getInt("levelReached", -1), c.level) << c.what;
        EXPECT_TRUE(p.saving()) << c.what;
        // No value was set here, yet the flush must replace the damaged file with one that reads
        // back without problems.
        EXPECT_TRUE(p.flush()) << c.what << ": a clean file is written with what could be read";
        EXPECT_TRUE(Prefs::read(readAll(dir / "settings.json")).problems.empty()) << c.what;
        fs::remove_all(dir);
    }
}

TEST(Prefs, ReaderTakesAnyBytes) {
    // Whatever the bytes, the reader answers: no throw, no crash, a problem for each fault.
    const std::string cases[] = {std::string("\0\xff{", 3), "{\"\xc3\x28\": 1}", "{\"a\":1}}", "{\"a\":-9223372036854775808}",
                                 std::string(200000, '['), "\"Coins\"", "null"};
    // The reader is called on plain text, so neither files nor the log take part.
    for (auto& text : cases) {
        auto r = Prefs::read(text);
        // Only the start is shown on failure, because one of the texts is 200,000 characters long.
        EXPECT_FALSE(r.problems.empty()) << text.substr(0, 20);
    }
    auto ok = Prefs::read("{\"Coins\": 50, \"levelReached\": 2, \"Car\": 1}");
    EXPECT_TRUE(ok.problems.empty());
    EXPECT_EQ(ok.values, (std::map<std::string, int32_t>{{"Car", 1}, {"Coins", 50}, {"levelReached", 2}}));
    // The smallest 64-bit number is held to the smallest 32-bit one. The same text is in the list
    // above, so it must be reported as well as read.
    EXPECT_EQ(Prefs::read("{\"a\":-9223372036854775808}").values.at("a"), kMin);
}

// Each row puts something other than a regular file under the settings name. The store must
// neither read it nor replace it, and the game goes on in memory.
TEST(Prefs, WhatIsNoFileIsLeftAsItIsAndNothingIsSaved) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"a named pipe (start-up must not wait for a writer)", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "named pipe"},
        {"a link to an endless device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "symbolic link"},
        {"a link to a file", [](const fs::path& f) {
             // The link's target holds perfectly good settings, so it is the link itself that is
             // turned down and not what it leads to.
             writeFile(f.string() + ".real", "{\"Coins\": 9}");
             fs::create_symlink(f.string() + ".real", f);
         }, "symbolic link"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "a folder"},
    };
    for (auto& c : cases) {
        fs::path dir = freshDir("notafile");
        fs::path f = dir / "settings.json";
        c.make(f);
        // symlink_status looks at the link and not at its target, so a link swapped for a regular
        // file would show up in the comparison below.
        auto before = fs::symlink_status(f).type();
        log::clear();
        Prefs p;
        openAsGame(p, dir);
        auto errors = errorLines();
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find("will not save"), std::string::npos) << c.what;
        EXPECT_FALSE(p.saving()) << c.what;
        p.setInt("Coins", 70);
        // With saving off there is nothing to write, and that counts as success.
        EXPECT_TRUE(p.flush());
        EXPECT_EQ(p.getInt("Coins"), 70) << c.what << ": the game still plays";
        EXPECT_EQ(fs::symlink_status(f).type(), before) << c.what << ": left as it is";
        // Still the single line from opening: setting a value and flushing add no further
        // complaint.
        EXPECT_EQ(errorLines().size(), 1u) << c.what;
        fs::remove_all(dir);
    }
}

TEST(Prefs, AnOversizedFileIsKeptAsideWhole) {
    fs::path dir = freshDir("oversized");
    // The padding alone is as long as the limit, so the text around it takes the file over.
    std::string big = "{\"Coins\": 5, \"pad\": \"" + std::string(Prefs::kMaxFileBytes, 'x') + "\"}";
    writeFile(dir / "settings.json", big);
    log::clear();
    Prefs p;
    openAsGame(p, dir);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("larger than 1 MB; a copy is kept"), std::string::npos) << errorLines()[0];
    // The coins stand at the very start of the file, but a file over the limit is not read in
    // part.
    EXPECT_FALSE(p.hasKey("Coins"));
    EXPECT_TRUE(p.saving());
    p.setInt("Coins", 50);
    EXPECT_TRUE(p.flush());
    // The size limit applies to reading only: the copy set aside is complete.
    EXPECT_EQ(readAll(dir / "settings.json.damaged"), big);
    EXPECT_EQ(Prefs::read(readAll(dir / "settings.json")).values.at("Coins"), 50);
    fs::remove_all(dir);
}

TEST(Prefs, WhenNoCopyCanBeMadeTheDamagedFileIsLeftAndNothingIsSaved) {
    fs::path dir = freshDir("nocopy");
    // One usable value and one of the wrong kind, so the file counts as damaged while its coins
    // can still be read.
    const std::string damaged = "{\"Coins\": 30, \"levelReached\": \"x\"}";
    writeFile(dir / "settings.json", damaged);
    // Something in the way of the copy that even the superuser cannot rename a file over.
    fs::create_directories(dir / "settings.json.damaged" / "in-the-way");
    log::clear();
    Prefs p;
    openAsGame(p, dir);
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find("a copy is kept"), std::string::npos) << "never claims a copy it did not make: " << errors[0];
    EXPECT_NE(errors[0].find("no copy of it could be made"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("will not save"), std::string::npos) << errors[0];
    EXPECT_EQ(p.getInt("Coins"), 30) << "what could be read is still played with";
    p.setInt("Coins", 31);
    // Returns true without writing, as the checks on the file below show.
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(readAll(dir / "settings.json"), damaged) << "the original is left untouched";
    // The failed attempt to make a copy must not leave its temporary file behind.
    EXPECT_TRUE(leftovers(dir).empty());
    fs::remove_all(dir);
}

// Puts links under the two names the store uses beside the settings file. Writing through either
// one would change the file it points to, so both targets are compared afterwards.
TEST(Prefs, PlantedLinksAreNeverWrittenThrough) {
    fs::path dir = freshDir("planted");
    fs::path victim = dir / "victim", victim2 = dir / "victim2";
    writeFile(victim, "precious");
    writeFile(victim2, "precious too");
    fs::create_symlink(victim, dir / "settings.json.tmp");
    fs::create_symlink(victim2, dir / "settings.json.damaged");
    // The text is cut short, so opening has to make the copy, and the flush after it has to write
    // the settings: both names come into play.
    writeFile(dir / "settings.json", "{\"Coins\": 8,");
    Prefs p;
    openAsGame(p, dir);
    p.setInt("Coins", 9);
    EXPECT_TRUE(p.flush());
    EXPECT_EQ(readAll(victim), "precious");
    EXPECT_EQ(readAll(victim2), "precious too");
    // The link has been replaced by a regular file that holds the damaged text.
    EXPECT_EQ(fs::symlink_status(dir / "settings.json.damaged").type(), fs::file_type::regular);
    EXPECT_EQ(readAll(dir / "settings.json.damaged"), "{\"Coins\": 8,");
    EXPECT_EQ(Prefs::read(readAll(dir / "settings.json")).values.at("Coins"), 9);
    EXPECT_TRUE(leftovers(dir).empty()) << "a killed run's temporary names are cleared";
    fs::remove_all(dir);
}

// Two stores are open on one folder at the same time. Both live in this process, so the hold on
// the folder has to work between two openers in one process as well as between two programs.
TEST(Prefs, ASecondCopyOnTheSameFolderReadsButNeverWrites) {
    fs::path dir = freshDir("second");
    // On the heap so that it can be closed in the middle of the test while the second store stays
    // open.
    auto first = std::make_unique<Prefs>();
    openAsGame(*first, dir);
    first->setInt("Coins", 7);
    ASSERT_TRUE(first->flush());

    log::clear();
    Prefs second;
    openAsGame(second, dir);
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("in use by another running copy of Tiny Care; this copy will not save progress"), std::string::npos)
        << errors[0];
    EXPECT_FALSE(second.saving());
    EXPECT_EQ(second.getInt("Coins"), 7);
    second.setInt("Coins", 99);
    // The 99 stays in memory. The comparison of the whole file below would show it if it had been
    // written.
    second.flush();
    first->setInt("levelReached", 4);
    ASSERT_TRUE(first->flush());
    // The file must hold exactly the first store's two values.
    auto onDisk = Prefs::read(readAll(dir / "settings.json")).values;
    EXPECT_EQ(onDisk, (std::map<std::string, int32_t>{{"Coins", 7}, {"levelReached", 4}}));

    first.reset();  // the first copy closes: the folder is free again
    Prefs third;
    openAsGame(third, dir);
    EXPECT_TRUE(third.saving());
    fs::remove_all(dir);
}

namespace {

// A child that counts "Coins" up from what it finds, saving each value and then telling the
// parent it is saved. It runs until it is killed.
pid_t startCounter(const fs::path& dir, int& readEnd) {
    // The child writes into the second end and the parent reads from the first.
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The child shares the parent's output, so its log lines are kept out of the test's own.
        log::setEcho(false);
        Prefs p;
        openAsGame(p, dir);
        // The first number sent tells whether this child may save. The parent has to read it
        // before any counter value.
        int32_t saving = p.saving() ? 1 : 0;
        // Leaves by _exit, which skips the destructors and exit handlers of the test program that
        // the fork copied.
        if (::write(fds[1], &saving, sizeof saving) != sizeof saving) ::_exit(1);
        for (int32_t v = p.getInt("Coins") + 1;; ++v) {
            p.setInt("Coins", v);
            // The order matters: the value is saved before it is sent, so each number the parent
            // receives should already be in the file.
            p.flush();
            if (::write(fds[1], &v, sizeof v) != sizeof v) ::_exit(1);
        }
    }
    ::close(fds[1]);
    // The parent has closed its own copy of the write end, so once no process holds that end open
    // a read comes back empty instead of waiting.
    readEnd = fds[0];
    return pid;
}

// False at the end of the pipe or on an error. Otherwise it waits until the child has sent a whole
// number.
bool readValue(int fd, int32_t& v) { return ::read(fd, &v, sizeof v) == sizeof v; }

}  // namespace

// Kills a saving child 40 times in the same folder. After each kill the file must read without
// problems and hold at least the last number the child reported.
TEST(Prefs, AKillMidSaveLosesNothing) {
    fs::path dir = freshDir("kill");
    // The fixed seed repeats the same numbers of saves on every run, though where in a save the
    // kill falls still depends on timing.
    std::mt19937 rng(7);
    int lost = 0, invalid = 0;
    // Carried over from child to child, since each one goes on from the value it finds in the
    // file.
    int32_t acknowledged = 0;
    for (int kill = 0; kill < 40; ++kill) {
        int fd = -1;
        pid_t pid = startCounter(dir, fd);
        ASSERT_GT(pid, 0);
        int32_t saving = 0, v = 0;
        ASSERT_TRUE(readValue(fd, saving));
        ASSERT_EQ(saving, 1) << "the killed copy's lock went with it";
        // Killed after a random number of saves, wherever the next save has got to.
        for (int n = std::uniform_int_distribution<int>(1, 30)(rng); n > 0 && readValue(fd, v); --n) acknowledged = v;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ::close(fd);
        // Read only after waitpid, when the child can no longer be writing. A higher number than
        // the one acknowledged is fine, as the child may have saved again before the kill. A
        // missing key reads as 0 and counts as lost.
        auto r = Prefs::read(readAll(dir / "settings.json"));
        if (!r.problems.empty()) ++invalid;
        else if (r.values["Coins"] < acknowledged) ++lost;
    }
    EXPECT_EQ(invalid, 0);
    EXPECT_EQ(lost, 0);
    // Every child is read at least once and starts one above the saved value, so 40 rounds must
    // reach at least 40.
    EXPECT_GE(acknowledged, 40);
    EXPECT_TRUE(leftovers(dir).size() <= 1u) << "at most the one file the last kill interrupted";
    fs::remove_all(dir);
}

// Two children count in the same folder at once while the parent keeps reading the file. Only the
// one that holds the folder may change it.
TEST(Prefs, TwoRunningCopiesNeverCorruptTheFile) {
    fs::path dir = freshDir("twocopies");
    int fdA = -1, fdB = -1;
    pid_t a = startCounter(dir, fdA);
    int32_t savingA = 0, savingB = 0, v = 0;
    ASSERT_TRUE(readValue(fdA, savingA));  // the first holds the folder before the second starts
    pid_t b = startCounter(dir, fdB);
    ASSERT_TRUE(readValue(fdB, savingB));
    EXPECT_EQ(savingA + savingB, 1) << "exactly one copy saves";
    // The child that saves is picked by what it reported, so its numbers are the ones compared
    // with the file.
    int owner = savingA ? fdA : fdB, other = savingA ? fdB : fdA;
    int reads = 0, invalid = 0;
    int32_t acknowledged = 0;
    for (int i = 0; i < 300; ++i) {
        // Both keep counting while the file is read.
        ASSERT_TRUE(readValue(owner, acknowledged));
        // Reading from this child too keeps it from stalling on a full pipe. It still counts and
        // flushes, but its value is of no interest.
        ASSERT_TRUE(readValue(other, v));
        for (int k = 0; k < 5; ++k, ++reads)
            if (!Prefs::read(readAll(dir / "settings.json")).problems.empty()) ++invalid;
    }
    ::kill(a, SIGKILL);
    ::kill(b, SIGKILL);
    ::waitpid(a, nullptr, 0);
    ::waitpid(b, nullptr, 0);
    ::close(fdA);
    ::close(fdB);
    // 300 rounds of 5 reads each.
    EXPECT_EQ(reads, 1500);
    EXPECT_EQ(invalid, 0);
    // Compared after both children are gone. The owner may have saved more than was read from its
    // pipe, so the file can be ahead but not behind.
    EXPECT_GE(Prefs::read(readAll(dir / "settings.json")).values["Coins"], acknowledged) << "nothing the owner saved is lost";
    fs::remove_all(dir);
}
