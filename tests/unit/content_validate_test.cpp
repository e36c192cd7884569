/*
 * Builds a content folder with a single puzzle scene of 25 pieces but only 2 pictures, and expects
 * checkAll() to return exactly one error that names the scene file and both numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/register.h"
#include "platform/content/content.h"

using namespace tc;
namespace fs = std::filesystem;

// `tinycare check` runs each type's own content check over the built scenes.
TEST(ContentCheck, ReportsAPuzzleWithFewerPicturesThanPieces) {
    registerAllTypes();
    // The process id keeps parallel runs apart; a folder left over under the same name is removed
    // first.
    fs::path dir = fs::temp_directory_path() / ("tinycare-validate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    { std::ofstream(dir / "build.json") << R"({"scenes":["puzzle"]})"; }
    std::string pieces;
    for (int i = 0; i < 25; ++i)
        pieces += std::string(i ? "," : "") + R"({"id":"p)" + std::to_string(i) + R"(","name":"p","components":[{"type":"Image"}]})";
    // References "#p0" to "#p24", matching the ids of the pieces made above.
    std::string refs;
    for (int i = 0; i < 25; ++i) refs += std::string(i ? "," : "") + "\"#p" + std::to_string(i) + "\"";
    {
        std::ofstream(dir / "scenes" / "puzzle.json")
            << R"({"objects":[{"name":"board","components":[{"type":"RandomPuzzle","ResourceImages":["emoji:🍎","emoji:🍌"],"Pieces":[)"
            << refs << R"(]}],"children":[)" << pieces << "]}]}";
    }
    ContentLibrary lib;
    std::vector<ContentError> openErrors;
    lib.open(dir, openErrors);
    ASSERT_TRUE(openErrors.empty());
    auto errors = lib.checkAll();
    // One error for the whole puzzle, not one for each of the 23 pieces without a picture.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].file.find("puzzle.json"), std::string::npos);
    EXPECT_NE(errors[0].reason.find("2 pictures for 25 pieces"), std::string::npos) << errors[0].reason;
    fs::remove_all(dir);
}
