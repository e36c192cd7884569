#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/content/content.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace tc;
namespace fs = std::filesystem;

// Each scene of the unsafe fixture once crashed, aborted or ran out of memory. Loaded by the game
// it is refused with one error line naming its file, nothing of it stays, and the game goes on.
TEST(UnsafeContent, EveryFixtureSceneIsRefusedAtRunTime) {
    registerAllTypes();
    log::setEcho(false);
    ContentLibrary lib;
    std::vector<ContentError> errors;
    ASSERT_TRUE(lib.open(fs::path(TINYCARE_TEST_DIR) / "fixtures" / "unsafe_content", errors));
    ASSERT_GE(lib.buildList().size(), 10u);
    World w;
    lib.install(w);
    for (const auto& name : lib.buildList()) {
        SCOPED_TRACE(name);
        log::clear();
        EXPECT_FALSE(w.loadSceneNow(name));
        EXPECT_TRUE(w.sceneRoots().empty());
        int lines = 0;
        for (auto& l : log::lines())
            if (l.error) {
                ++lines;
                // The scene's file, or the template file it copies.
                EXPECT_NE(l.text.find("unsafe_content/"), std::string::npos) << l.text;
                EXPECT_NE(l.text.find(".json: /"), std::string::npos) << l.text;
            }
        EXPECT_EQ(lines, 1);
        w.step(1.0 / 60);
    }
    log::setEcho(true);
}
