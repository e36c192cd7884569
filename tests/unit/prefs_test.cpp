#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/world.h"

using namespace tc;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("tinycare-prefs-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    return d;
}
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Prefs, ValuesSurviveReopeningAndAreWrittenAtTheEndOfTheFrame) {
    fs::path dir = freshDir("roundtrip");
    {
        World w;
        w.prefs().open(dir);
        EXPECT_FALSE(w.prefs().hasKey("Coins"));
        EXPECT_EQ(w.prefs().getInt("Coins", 50), 50);
        w.prefs().setInt("Coins", 75);
        w.prefs().setInt("levelReached", -3);
        EXPECT_FALSE(fs::exists(dir / "settings.json")) << "nothing is written before the frame ends";
        w.step(1.0 / 60);
        EXPECT_TRUE(fs::exists(dir / "settings.json"));
        EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    }
    Prefs p;
    p.open(dir);
    EXPECT_EQ(p.getInt("Coins"), 75);
    EXPECT_EQ(p.getInt("levelReached"), -3);
    fs::remove_all(dir);
}

TEST(Prefs, DamagedFileIsReportedKeptAsideAndTheGameGoesOn) {
    struct Case {
        const char* what;
        const char* text;
        int coins;  // what can still be read
    } cases[] = {
        {"not json", "{\"Coins\": 12,", -1},
        {"a value out of range", "{\"Coins\": 12, \"levelReached\": 99999999999}", 12},
        {"a text value", "{\"Coins\": \"many\"}", -1},
    };
    for (auto& c : cases) {
        fs::path dir = freshDir("damaged");
        fs::create_directories(dir);
        { std::ofstream(dir / "settings.json") << c.text; }
        log::clear();
        Prefs p;
        p.open(dir);
        ASSERT_FALSE(log::lines().empty()) << c.what;
        EXPECT_TRUE(log::lines().back().error) << c.what;
        EXPECT_NE(log::lines().back().text.find("settings.json"), std::string::npos) << c.what;
        EXPECT_EQ(readAll(dir / "settings.json.damaged"), c.text) << c.what << ": the damaged file is kept";
        EXPECT_EQ(p.getInt("Coins", -1), c.coins) << c.what;
        p.setInt("Coins", 5);
        EXPECT_TRUE(p.flush());
        Prefs again;
        again.open(dir);
        EXPECT_EQ(again.getInt("Coins"), 5) << c.what;
        fs::remove_all(dir);
    }
}
