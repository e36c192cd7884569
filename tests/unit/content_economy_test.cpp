// The game's own content pays as designed: one pass through every level buys about half of the
// mini-games (the cheapest three of six), never all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "activities/playingTime.h"
#include "flow/CoinsManager.h"
#include "flow/uiManager.h"
#include "game/register.h"
#include "platform/content/content.h"
#include "platform/log.h"
#include "platform/world.h"

using namespace tc;

namespace {

int rewardOf(Object* display) {
    Object* row = display ? display->child(0) : nullptr;
    return row ? row->childCount() : 0;
}

// The coins a level's Continue pays: its reward display, wherever the level keeps it.
int levelReward(World& w) {
    int best = 0;
    for (auto* ui : w.findObjectsOfType<uiManager>()) best = std::max(best, rewardOf(ui->CoinsWinning));
    for (auto* pt : w.findObjectsOfType<playingTime>()) best = std::max(best, rewardOf(pt->CoinsWinning));
    return best;
}

}  // namespace

TEST(Economy, OnePassThroughTheLevelsBuysAboutHalfTheMiniGames) {
    registerAllTypes();
    log::setEcho(false);
    ContentLibrary lib;
    std::vector<ContentError> errors;
    ASSERT_TRUE(lib.open(std::string(TINYCARE_TEST_DIR) + "/../content", errors));
    World w;
    lib.install(w);

    ASSERT_TRUE(w.loadSceneNow("SELECTION"));
    std::vector<int> prices;
    for (auto* shop : w.findObjectsOfType<CoinsManager>())
        if (auto p = shop->price()) prices.push_back(*p);
    ASSERT_EQ(prices.size(), 6u) << "every mini-game has a listed price";
    std::sort(prices.begin(), prices.end());

    int earned = 50;  // the first-run grant
    const auto& build = w.buildList();
    for (size_t i = 2; i < build.size(); ++i) {
        ASSERT_TRUE(w.loadSceneNow(build[i])) << build[i];
        int reward = levelReward(w);
        EXPECT_GT(reward, 0) << build[i] << " pays nothing";
        earned += reward;
    }
    int cheapestHalf = std::accumulate(prices.begin(), prices.begin() + 3, 0);
    int cheapestFour = cheapestHalf + prices[3];
    EXPECT_GE(earned, cheapestHalf) << "one pass buys the three cheapest games";
    EXPECT_LT(earned, cheapestFour) << "the rest are earned by playing the games well";
    log::setEcho(true);
}
