/*
 * Checks the playroom controller: texture and decoration choices, the panels that open after
 * enough presses, the coin label, and leaving the scene with progress and coins saved. Button
 * tests go through a selection: the fixture selects an object by name and calls one shared
 * handler, which picks its action from that name. The handler changes objects and counters at
 * once, while panel changes and the coin label come from per-frame polling, so those checks need a
 * frame first. Saved values live in the preferences store and are read back from there after
 * leaving.
 */
#include <climits>

#include "activities/playingTime.h"
#include "activities_fixture.h"
#include "platform/prefs.h"

using namespace tc;
using namespace tc::test;

namespace {

// Scene with the texture panel and the toy button visible and the choices hidden. The constructor
// arguments set the two inputs of `Continue`: how many reward icons there are and which level it
// unlocks.
struct PlayRoom : ActivityWorld {
    playingTime* p = nullptr;
    Object *coinsWinning, *coinRow, *label, *candle, *pumpkin, *spider, *duck, *turtle, *toys, *textures;
    Object *dragObject, *next, *grid, *babytoybtn;
    Object* tex[4];

    explicit PlayRoom(int rewardCoins = 0, int leveltoUnlock = 3) {
        // Positions in this list are the build indexes, counted from 0, so "playing" has index 2.
        setBuildList({"menu", "SELECTION", "playing"});
        // Accepts whatever scene is asked for without building anything, so tests can check the
        // active scene's name alone.
        setSceneLoader([](World&, const std::string&) { return true; });
        coinsWinning = make("CoinsWinning");
        coinRow = make("coins", coinsWinning);
        for (int i = 0; i < rewardCoins; ++i) make("coin", coinRow, i % 2 == 0);  // active or not, each pays
        label = with<Text>("cointext", true);
        for (int i = 0; i < 4; ++i) tex[i] = make("texture" + std::to_string(i + 1), nullptr, false);
        candle = make("candle", nullptr, false);
        pumpkin = make("pumpkin", nullptr, false);
        spider = make("spider", nullptr, false);
        duck = make("duck", nullptr, false);
        turtle = make("turtle", nullptr, false);
        toys = make("toys", nullptr, false);
        textures = make("textures");
        dragObject = make("dragObject", nullptr, false);
        next = make("next", nullptr, false);
        grid = make("grid", nullptr, false);
        babytoybtn = make("babytoybtn");
        p = attach<playingTime>(make("playingTime"), [&](playingTime& c) {
            c.CoinsWinning = coinsWinning, c.cointext = label->get<Text>();
            c.texture1 = tex[0], c.texture2 = tex[1], c.texture3 = tex[2], c.texture4 = tex[3];
            c.candle = candle, c.pumpkin = pumpkin, c.spider = spider, c.duck = duck, c.turtle = turtle;
            c.toys = toys, c.textures = textures, c.dragObject = dragObject, c.next = next, c.grid = grid;
            c.babytoybtn = babytoybtn, c.leveltoUnlock = leveltoUnlock;
        });
        frames(1);
    }
    // Presses a button of the given name, as the event system would report it.
    void press(const std::string& name) {
        // The selection has to be set before the handler runs, because `onButtons` takes no
        // argument and has no other way to learn which button was pressed.
        selectNamed(name);
        p->onButtons();
    }
    std::string coinLabel() const { return label->get<Text>()->text; }
};

}  // namespace

TEST(PlayingTime, EachTexturePressShowsOnlyItsTexture) {
    PlayRoom r;
    // Every index comes once and out of order, so from the second round on another texture is
    // already showing and has to be hidden by the press.
    for (int pick : {2, 0, 3, 1}) {
        r.press("texturebtn" + std::to_string(pick + 1));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(r.tex[i]), i == pick) << "pick " << pick << " texture " << i;
    }
    // Counts presses over the whole loop and is checked before the frame, so it is the handler and
    // not the polling that raises it.
    EXPECT_EQ(r.p->texturecounter, 4);
    r.frames(1);
    EXPECT_TRUE(shown(r.textures)) << "four presses are not five";
}

TEST(PlayingTime, FivePressesOpenDecorationsAndThreeOpenTheToy) {
    PlayRoom r;
    // The same button five times: the rule counts presses, not different textures.
    for (int i = 0; i < 5; ++i) r.press("texturebtn1");
    r.frames(1);
    expectShown({{r.toys, true}, {r.textures, false}, {r.tex[0], true}});

    // A sixth press counts but the equality no longer holds: the panels stay as they are.
    r.press("texturebtn2");
    // Reopened by hand so the next frame would reveal a rule that fires at five or more. With the
    // counter at 6 the panel has to stay open.
    r.textures->setActive(true);
    r.frames(1);
    EXPECT_EQ(r.p->texturecounter, 6);
    EXPECT_TRUE(shown(r.textures));

    // Decorations have a counter of their own. The six texture presses do not add to it, so two
    // presses are still one short of the three needed.
    for (int i = 0; i < 2; ++i) r.press("candlebtn");
    r.frames(1);
    EXPECT_FALSE(shown(r.dragObject));
    r.press("candlebtn");
    r.frames(1);
    expectShown({{r.dragObject, true}, {r.toys, false}, {r.candle, true}, {r.pumpkin, false}, {r.spider, false}});
}

TEST(PlayingTime, DecorationButtonsAndPlayGrid) {
    struct Case {
        const char* button;
        int decoration;  // index into candle, pumpkin, spider; -1 none
        bool counts;
    };
    // The last two names are near misses: one lacks the number and one differs in the case of its
    // first letter. Both must do nothing, so the match has to be exact.
    for (Case c : {Case{"candlebtn", 0, true}, Case{"pumpkinbtn", 1, true}, Case{"spiderbtn", 2, true},
                   Case{"texturebtn", -1, false}, Case{"Candlebtn", -1, false}}) {
        SCOPED_TRACE(c.button);
        PlayRoom r;
        r.press(c.button);
        Object* decorations[] = {r.candle, r.pumpkin, r.spider};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(decorations[i]), i == c.decoration);
        EXPECT_EQ(r.p->toycounter, c.counts ? 1 : 0);
        EXPECT_EQ(r.p->texturecounter, 0);
    }
    PlayRoom r;
    r.press("playingWithToys");
    EXPECT_FALSE(shown(r.babytoybtn));
    EXPECT_TRUE(shown(r.grid));
}

TEST(PlayingTime, DuckAndTurtleShowTheWayOnTwoSecondsLater) {
    PlayRoom r;
    // One animal alone for 5 s, longer than the wait, so a rule that needed just one of them would
    // show up here.
    r.duck->setActive(true);
    r.seconds(5);
    EXPECT_FALSE(shown(r.next));
    r.turtle->setActive(true);
    // The wait begins in the first of these frames, so the button appears one frame after
    // framesFor(2), not in the last of them.
    r.frames(framesFor(2));
    EXPECT_FALSE(shown(r.next));
    r.frames(1);
    EXPECT_TRUE(shown(r.next));
}

TEST(PlayingTime, CoinLabelFollowsTheStoreEveryFrame) {
    PlayRoom r;
    // Covers a positive, a negative, a zero and the largest int, and expects plain decimal text
    // for each, such as "-7".
    for (int coins : {12, -7, 0, INT_MAX}) {
        r.prefs().setInt("Coins", coins);
        r.frames(1);
        EXPECT_EQ(r.coinLabel(), std::to_string(coins));
    }
}

// "levelReached" only ever grows, and coins stop at the int32 limit.
TEST(PlayingTime, ContinuePaysOneCoinPerRewardIconAndNeverLowersProgress) {
    // The first four numbers are the state before `Continue`, the last two the stored values
    // expected after it.
    struct Case {
        int storedLevel, unlock, rewardCoins, storedCoins, level, coins;
    };
    // In the second row level 5 is already above the unlock value 3, so it stays. In the third,
    // two coins on top of INT_MAX - 1 would pass the limit by one, so the result stops at INT_MAX.
    // The fourth starts from nothing and takes both values over.
    const Case cases[] = {
        {1, 3, 3, 10, 3, 13},
        {5, 3, 0, 10, 5, 10},
        {2, 4, 2, INT_MAX - 1, 4, INT_MAX},
        {0, 2, 5, 0, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.storedLevel << " unlock " << c.unlock << " coins " << c.rewardCoins);
        PlayRoom r(c.rewardCoins, c.unlock);
        // Stored after the room has been built and its first frame has run, so `Continue` has to
        // read the store at the moment of the call.
        r.prefs().setInt("levelReached", c.storedLevel);
        r.prefs().setInt("Coins", c.storedCoins);
        r.p->Continue();
        EXPECT_EQ(r.played("click"), 1);
        EXPECT_EQ(r.prefs().getInt("levelReached"), c.level);
        EXPECT_EQ(r.prefs().getInt("Coins"), c.coins);
        EXPECT_EQ(r.activeSceneName(), "") << "the scene switch waits for the end of the frame";
        r.frames(1);
        EXPECT_EQ(r.activeSceneName(), "SELECTION");
    }
}

TEST(PlayingTime, ReplayLoadsTheGivenBuildIndex) {
    PlayRoom r;
    // Index 2 is the third entry of the fixture's build list. The load takes effect during the
    // following frame.
    r.p->Replay(2);
    EXPECT_EQ(r.played("click"), 1);
    r.frames(1);
    EXPECT_EQ(r.activeSceneName(), "playing");
}
