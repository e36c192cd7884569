/*
 * Checks what the level screen's buttons and labels do to coins, the reached level, the active
 * scene, sounds and panels. The tests call the handlers directly, with no touches involved, and
 * then read the stored preferences, the list of played clips and the log. Labels, delayed objects
 * and scene loads change only as frames run, so those checks come after a call to frames.
 */
#include <gtest/gtest.h>

#include <climits>

#include "flow/uiManager.h"
#include "flow_fixture.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

namespace {

// Builds the level scene with a coin row and hidden markers. The panel slots that only the last
// test needs are left unset here and filled there.
struct Level {
    FlowWorld w;
    uiManager* ui = nullptr;

    explicit Level(int coinsWon = 3, int unlock = 3) {
        // Loading replaces the scene's objects, so it has to come before the level's own are made.
        w.loadSceneNow("medicine");
        ui = w.createObject("ui")->add<uiManager>();
        ui->CoinsWinning = w.createObject("CoinsWinning");
        Object* row = w.createObject("row", ui->CoinsWinning);
        for (int i = 0; i < coinsWon; ++i) w.createObject("coin", row, i % 2 == 0);  // hidden ones count too
        ui->leveltoUnlock = unlock;
        ui->cointext = w.createObject("coins")->add<Text>();
        ui->scoreText = w.createObject("score")->add<Text>();
        // Each slot gets its own marker, hidden at first, so a marker found active later was
        // switched on by the code under test.
        for (Ref<Object>* slot : {&ui->bowldone, &ui->juicedone, &ui->footCreamdone, &ui->next, &ui->next1, &ui->leftlock,
                              &ui->rightlock, &ui->left, &ui->right})
            *slot = w.createObject("marker", nullptr, false);
    }
};

}  // namespace

TEST(uiManager, ContinuePaysOneCoinPerRewardIconAndUnlocksTheLevel) {
    // With five icons, i = 1 and 3 are hidden, yet 50 becomes 55. In the last case three coins on
    // top of INT32_MAX - 1 would overflow, so the balance must stop at INT32_MAX.
    struct Case { int coinsWon, coinsBefore, coinsAfter; } cases[] = {
        {5, 50, 55}, {0, 50, 50}, {3, INT32_MAX - 1, INT32_MAX}};
    for (auto c : cases) {
        Level l(c.coinsWon, 3);
        l.w.addSound();
        l.w.frames(1);
        l.w.prefs().setInt("Coins", c.coinsBefore);
        l.ui->Continue();
        EXPECT_EQ(l.w.played(flowtest::kClick), 1);
        EXPECT_EQ(l.w.activeSceneName(), "medicine") << "the load waits for the end of the frame";
        EXPECT_EQ(l.w.prefs().getInt("Coins"), c.coinsAfter);
        EXPECT_EQ(l.w.prefs().getInt("levelReached"), 3);
        EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 1);
        l.w.frames(1);
        EXPECT_EQ(l.w.activeSceneName(), "SELECTION");
    }
}

TEST(uiManager, ContinueNeverLowersTheReachedLevel) {
    // The result is the larger of the stored level and the one to unlock, and equal values stay as
    // they are.
    struct Case { int stored, unlock, after; } cases[] = {{5, 3, 5}, {2, 3, 3}, {3, 3, 3}};
    for (auto c : cases) {
        // No sound service is added, so Continue must also get through without one.
        Level l(1, c.unlock);
        l.w.prefs().setInt("levelReached", c.stored);
        l.ui->Continue();
        EXPECT_EQ(l.w.prefs().getInt("levelReached"), c.after) << "stored " << c.stored << " unlock " << c.unlock;
    }
}

TEST(uiManager, EndAndReplayLeaveProgressAlone) {
    // A negative index marks the row that calls endlevel. Replay's index counts from 0 in the
    // build list menu, SELECTION, medicine, so 2 is the level itself.
    struct Case { const char* name; int replayIndex; const char* scene; const char* ad; } cases[] = {
        {"endlevel", -1, "SELECTION", "AdvertisingFacade ShowPrimaryInterstitial"},
        {"Replay", 2, "medicine", "AdvertisingFacade ShowFirstReadyAd"},
    };
    for (auto c : cases) {
        Level l(4, 3);
        l.w.addSound();
        l.w.prefs().setInt("Coins", 10);
        // Stored below the level to unlock, and with four reward icons in the row, so a payout
        // would give 14 coins and an unlock would give level 3.
        l.w.prefs().setInt("levelReached", 2);
        if (c.replayIndex < 0) l.ui->endlevel();
        else l.ui->Replay(c.replayIndex);
        l.w.frames(1);
        EXPECT_EQ(l.w.activeSceneName(), c.scene) << c.name;
        // Replay loads a scene of the same name, so the name alone would not prove that a load
        // took place. The missing object does.
        EXPECT_EQ(l.w.find("ui"), nullptr) << c.name << ": the level scene was replaced";
        EXPECT_EQ(l.w.prefs().getInt("Coins"), 10) << c.name;
        EXPECT_EQ(l.w.prefs().getInt("levelReached"), 2) << c.name;
        EXPECT_EQ(FlowWorld::logged(c.ad), 1) << c.name;
        EXPECT_EQ(l.w.played(flowtest::kClick), 1) << c.name;
    }
}

TEST(uiManager, ScoreLabelAndTheTenthPointLockBothButtons) {
    Level l;
    l.w.addSound();
    l.ui->onClickleft();
    EXPECT_EQ(l.w.played(flowtest::kExercise), 1);
    EXPECT_TRUE(l.ui->leftlock->activeSelf());
    EXPECT_FALSE(l.ui->rightlock->activeSelf());
    EXPECT_TRUE(l.ui->left->activeSelf());
    // One left press and nine right presses are expected to read 9, not 10; the tenth right press
    // brings the score to 10.
    for (int i = 0; i < 9; ++i) l.ui->onClickright();
    l.w.frames(1);
    EXPECT_EQ(l.ui->scoreText->text, "9/10 ");
    EXPECT_FALSE(l.ui->next1->activeSelf());
    EXPECT_TRUE(l.ui->rightlock->activeSelf());
    EXPECT_FALSE(l.ui->leftlock->activeSelf()) << "a right press frees the left button";
    l.ui->onClickright();
    l.w.frames(1);
    EXPECT_EQ(l.ui->scoreText->text, "10/10 ");
    // A single press normally locks its own side and frees the other. At ten points both sides
    // stay locked, and next1 appears.
    EXPECT_TRUE(l.ui->next1->activeSelf());
    EXPECT_TRUE(l.ui->leftlock->activeSelf());
    EXPECT_TRUE(l.ui->rightlock->activeSelf());
}

TEST(uiManager, CoinLabelFollowsTheStoredBalance) {
    Level l;
    l.w.frames(1);
    EXPECT_EQ(l.ui->cointext->text, "0");
    // Written straight to the preferences without telling the uiManager, so the label can follow
    // only by reading the balance again.
    l.w.prefs().setInt("Coins", 125);
    l.w.frames(1);
    EXPECT_EQ(l.ui->cointext->text, "125");
}

TEST(uiManager, NextShowsTwoSecondsAfterAllThreeMarkersAndNeverWithTwo) {
    Level l;
    l.ui->bowldone->setActive(true);
    l.ui->juicedone->setActive(true);
    // Five seconds, well past the two-second delay, so a countdown started by only two markers
    // would have ended by now.
    l.w.frames(300);
    EXPECT_FALSE(l.ui->next->activeSelf()) << "two of three markers";
    l.ui->footCreamdone->setActive(true);
    // 120 frames are exactly two seconds and still too early; next is due on the frame after.
    l.w.frames(120);
    EXPECT_FALSE(l.ui->next->activeSelf());
    l.w.frames(1);
    EXPECT_TRUE(l.ui->next->activeSelf());
}

TEST(uiManager, PanelButtonsSwitchTheirObjects) {
    using Fn = void (uiManager::*)();
    const AudioClip* none = nullptr;
    // Each row holds pointers to members: the handler to call and the slots it must show or hide.
    // A null sound means the handler is expected to stay silent.
    struct Case { const char* name; Fn op; const AudioClip* sound; std::vector<Ref<Object> uiManager::*> on, off; } cases[] = {
        {"onBowlClick", &uiManager::onBowlClick, none, {&uiManager::bowlgrid},
         {&uiManager::bowlbtn, &uiManager::glassPopUp, &uiManager::footMassagerPopUp}},
        {"onGlassClick", &uiManager::onGlassClick, &flowtest::kGrid, {&uiManager::glassPopUp},
         {&uiManager::bowlgrid, &uiManager::footMassagerPopUp}},
        {"onfootMassagerClick", &uiManager::onfootMassagerClick, &flowtest::kGrid, {&uiManager::footMassagerPopUp},
         {&uiManager::bowlgrid, &uiManager::glassPopUp}},
        {"onSpoonClick", &uiManager::onSpoonClick, &flowtest::kGrid, {&uiManager::syrupMaker},
         {&uiManager::spoon, &uiManager::oxygen}},
        {"onNextClick", &uiManager::onNextClick, &flowtest::kClick, {&uiManager::gym2}, {&uiManager::gym1}},
        {"onbabybtnClick", &uiManager::onbabybtnClick, &flowtest::kClick, {&uiManager::baby2},
         {&uiManager::baby1, &uiManager::babybtn}},
    };
    for (auto& c : cases) {
        Level l;
        l.w.addSound();
        // Objects start in the opposite state to the one expected, so a handler that leaves one
        // alone fails the check.
        for (auto slot : c.on) l.ui->*slot = l.w.createObject("x", nullptr, false);
        for (auto slot : c.off) l.ui->*slot = l.w.createObject("y", nullptr, true);
        (l.ui->*c.op)();
        for (auto slot : c.on) EXPECT_TRUE((l.ui->*slot)->activeSelf()) << c.name;
        for (auto slot : c.off) EXPECT_FALSE((l.ui->*slot)->activeSelf()) << c.name;
        // Counts all clips played, so a wrong or additional sound fails even when the expected one
        // was heard.
        EXPECT_EQ(l.w.audio().played.size(), c.sound ? 1u : 0u) << c.name;
        if (c.sound) {
            EXPECT_EQ(l.w.played(*c.sound), 1) << c.name;
        }
    }
}
