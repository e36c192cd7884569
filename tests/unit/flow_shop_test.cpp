/*
 * Plays through the shop, where CoinsManager compares the stored coins with the price text on a
 * game's tag. While frames run it keeps the buy button, the missing amount and the lock in step
 * with the balance. A purchase takes the price, stores 1 under the game's name and unlocks the
 * game. Shop builds one such card, and press() stands in for a tap by selecting an object and then
 * calling the handler, which goes by the name of the selection.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "flow/CoinsManager.h"
#include "flow_fixture.h"
#include "platform/events.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

namespace {

const Color kGrey{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
const Color kWhite{1, 1, 1, 1};
// Differs from both kGrey and kWhite, so a buy button that the shop has left alone can be
// recognised.
const Color kScene{0.5f, 0.5f, 0.5f, 1};

// One mini-game of the shop: the game button with its price tag, the popup and its buy button.
struct Shop {
    FlowWorld w;
    CoinsManager* cm = nullptr;
    Object* game = nullptr;
    Object* tag = nullptr;
    Object* popup = nullptr;
    Object* buy = nullptr;

    // Builds the card in its locked state, with the game button disabled and the popup hidden. No
    // frame has run yet, so a test can still change preferences or objects before the component
    // starts.
    Shop(const std::string& price, int coins, bool withBuyButton = true) {
        w.prefs().setInt("Coins", coins);
        game = w.createObject("CarGame");
        game->add<Button>()->setEnabled(false);
        tag = w.createObject("CoinTag", game);
        tag->add<Button>();
        // The price label sits two levels down, tag to Coin to amount, and the shop has to find it
        // there because no pointer to it is handed over.
        Object* coin = w.createObject("Coin", tag);
        w.createObject("amount", coin)->add<Text>()->text = price;
        popup = w.createObject("popup", nullptr, false);
        buy = w.createObject("Buy", popup);
        buy->add<Image>()->color = kScene;
        buy->add<Button>();
        cm = w.createObject("shop")->add<CoinsManager>();
        cm->Object = game;
        cm->MiniGamePopup = popup;
        // Without a buy button the manager's pointer is null, but the object still exists and can
        // be pressed.
        cm->BuyButton = withBuyButton ? buy : nullptr;
    }
    void press(Object* o) {
        // The selection must be set first: OnButtons takes no argument and learns from the event
        // system what was pressed.
        w.events().setSelected(o);
        cm->OnButtons();
    }
    // Both halves matter: the game can be tapped and its price tag is hidden.
    bool unlocked() const { return game->get<Button>()->enabled() && !tag->activeSelf(); }
};

}  // namespace

TEST(CoinsManager, BuyButtonFollowsTheBalanceAtThePriceBoundaries) {
    // A balance equal to the price is enough, so 50 buys at 50 but 49 does not, and 700 behaves
    // the same at 700 and 699.
    struct Case { const char* price; int coins; bool usable; } cases[] = {
        {"50", 49, false}, {"50", 50, true}, {"700", 700, true}, {"700", 699, false}, {"200", 150, false}, {"200", 250, true},
    };
    for (auto c : cases) {
        Shop s(c.price, c.coins);
        s.w.frames(1);
        EXPECT_EQ(s.buy->get<Image>()->color, c.usable ? kWhite : kGrey) << c.price << " with " << c.coins;
        EXPECT_EQ(s.buy->get<Button>()->enabled(), c.usable) << c.price << " with " << c.coins;
    }
}

TEST(CoinsManager, BuyButtonTurnsUsableTheFrameAfterCoinsArrive) {
    Shop s("50", 49);
    s.w.frames(1);
    EXPECT_FALSE(s.buy->get<Button>()->enabled());
    // Coins are written straight to the preferences with no call to the shop, so the change is
    // seen only if the balance is read again in the next frame.
    s.w.prefs().setInt("Coins", 50);
    s.w.frames(1);
    EXPECT_TRUE(s.buy->get<Button>()->enabled());
}

TEST(CoinsManager, AnUnlistedPriceLeavesTheBuyButtonAsTheSceneSetsIt) {
    // 100 is not among the prices the shop knows, so neither an empty nor a full purse may change
    // the button's colour or state.
    for (int coins : {0, 1000}) {
        Shop s("100", coins);
        s.buy->get<Button>()->setEnabled(false);
        s.w.frames(1);
        EXPECT_EQ(s.buy->get<Image>()->color, kScene);
        EXPECT_FALSE(s.buy->get<Button>()->enabled());
    }
}

TEST(CoinsManager, PurchaseUnlocksStoresTheFlagAndPaysAtMostOnce) {
    // The balance drops by the price: 700 - 700 = 0 and 250 - 200 = 50. The rows without a buy
    // button have no disabled button to hold the purchase back, so the balance check itself must
    // refuse.
    struct Case { const char* price; int coins; bool buyButton; bool bought; int after; } cases[] = {
        {"700", 700, true, true, 0},
        {"200", 250, true, true, 50},
        {"100", 30, true, true, 30},    // an unlisted text is free
        {"200", 150, false, false, 150},  // not enough coins: nothing happens
        {"50", 49, false, false, 49},
    };
    for (auto c : cases) {
        Shop s(c.price, c.coins, c.buyButton);
        s.w.frames(1);
        s.press(s.buy);
        // The popup's removal takes effect with the frame, so it is looked up after this one.
        s.w.frames(1);
        SCOPED_TRACE(std::string(c.price) + " with " + std::to_string(c.coins));
        EXPECT_EQ(s.unlocked(), c.bought);
        EXPECT_EQ(s.w.prefs().getInt("CarGame", 0), c.bought ? 1 : 0);
        // The popup starts inactive, so the lookup has to be findAny, which reaches hidden objects
        // as well.
        EXPECT_EQ(s.w.findAny("popup") != nullptr, !c.bought) << "the popup goes only with a purchase";
        EXPECT_EQ(s.w.prefs().getInt("Coins"), c.after);
    }
}

TEST(CoinsManager, ABoughtMiniGameOpensUnlockedAndIsNotPaidAgain) {
    Shop s("200", 500);
    // The flag is stored before the first frame, as if bought in an earlier session. 500 coins
    // would cover the 200, so an unchanged balance shows that the second sale was refused.
    s.w.prefs().setInt("CarGame", 1);
    s.w.frames(1);
    EXPECT_TRUE(s.unlocked());
    s.press(s.buy);
    EXPECT_EQ(s.w.prefs().getInt("Coins"), 500);
}

TEST(CoinsManager, PanelButtonsDispatchOnThePressedName) {
    Shop s("50", 100);
    // Moved off its resting place so that the reset to (0, 0, -10) by CrossGames can be seen.
    s.w.addCamera()->object().localPosition = {4, 2, -3};
    s.cm->Games = s.w.createObject("Games", nullptr, false);
    s.cm->levelLock = s.w.createObject("levelLock");
    auto named = [&](const char* name) { return s.w.createObject(name); };
    s.press(named("Play"));
    EXPECT_TRUE(s.cm->Games->activeSelf());
    s.press(s.tag);
    EXPECT_TRUE(s.popup->activeSelf());
    s.press(named("lock"));
    EXPECT_FALSE(s.cm->levelLock->activeSelf());
    // A name that matches no action must leave the panel as it is.
    s.press(named("Unknown"));
    EXPECT_TRUE(s.cm->Games->activeSelf());
    // The popup's X closes the popup and nothing else.
    s.press(named("Cross"));
    EXPECT_FALSE(s.popup->activeSelf());
    EXPECT_TRUE(s.cm->Games->activeSelf());
    s.press(named("CrossGames"));
    EXPECT_FALSE(s.cm->Games->activeSelf());
    EXPECT_EQ(s.w.mainCamera()->object().localPosition, (Vec3{0, 0, -10}));
}

TEST(CoinsManager, GameButtonsLaunchTheirMiniGameByName) {
    struct Case { const char* name; int index; } cases[] = {
        {"Balloon", 0}, {"CakeTarget", 1}, {"CarGame", 2}, {"FoodDrop", 3}, {"FreeFall", 4}, {"CloudJump", 5}, {"Other", -1},
    };
    for (auto c : cases) {
        Shop s("50", 100);
        s.w.addCamera();
        Object* parent = s.w.createObject("MiniGameObject");
        // The shop is given no pointer to this manager and has to find it. Canvas and MainCamera
        // stay null, and the launch must still place its copy.
        auto* gm = s.w.createObject("GameManager")->add<GameManager>();
        gm->MiniGameParent = parent;
        for (const char* name : {"Balloon", "CakeTarget", "CarGame", "FoodDrop", "FreeFall", "CloudJump"})
            gm->MiniGames.push_back(s.w.createTemplateRoot(name));
        s.w.events().setSelected(s.w.createObject(c.name));
        s.cm->OnGameButtons();
        // -1 marks a name without a mini-game, for which nothing may be launched.
        if (c.index < 0) {
            EXPECT_EQ(parent->childCount(), 0);
        } else {
            ASSERT_EQ(parent->childCount(), 1) << c.name;
            EXPECT_EQ(parent->child(0)->name, std::string(c.name) + "(Clone)");
        }
    }
}

// The name is written when what the shop shows for the game changes, not every frame.
TEST(CoinsManager, WritesTheGameButtonNameWhenItsStateChanges) {
    Shop s("50", 100);
    s.w.frames(3);
    EXPECT_EQ(FlowWorld::logged("CarGame"), 1);
    s.w.prefs().setInt("Coins", 10);
    s.w.frames(3);
    EXPECT_EQ(FlowWorld::logged("CarGame"), 2);
    // Covering the price again is the third change and the purchase is the fourth, which gives the
    // 4 below. The extra frames in between add no lines.
    s.w.prefs().setInt("Coins", 60);
    s.w.frames(1);
    s.press(s.buy);
    s.w.frames(3);
    EXPECT_EQ(FlowWorld::logged("CarGame"), 4);
}

// While the coins do not cover the price the popup shows how many are missing; a tap on the
// locked card opens the popup, as the price tag does.
TEST(CoinsManager, ShowsTheMissingCoinsAndOpensFromTheWholeCard) {
    // The row reads price minus balance: 200 - 150 = 50. It stays hidden and its text empty when
    // nothing is missing, as at 200 with 200, and for the unlisted 100 even with no coins.
    struct Case { const char* price; int coins; bool shown; const char* reads; } cases[] = {
        {"200", 150, true, "50"}, {"200", 200, false, ""}, {"50", 0, true, "50"}, {"100", 0, false, ""},
    };
    for (auto c : cases) {
        Shop s(c.price, c.coins);
        Object* row = s.w.createObject("missing", s.popup);
        Object* amount = s.w.createObject("amount", row);
        amount->add<Text>();
        s.cm->missing = row;
        s.cm->OpenPopup();
        s.w.frames(1);
        SCOPED_TRACE(std::string(c.price) + " with " + std::to_string(c.coins));
        EXPECT_TRUE(s.popup->activeSelf());
        EXPECT_EQ(row->activeSelf(), c.shown);
        EXPECT_EQ(amount->get<Text>()->text, c.reads);
    }
}
