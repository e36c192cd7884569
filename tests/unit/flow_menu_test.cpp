#include <gtest/gtest.h>

#include "flow/SelectionScript.h"
#include "flow/menuScript.h"
#include "flow_fixture.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

TEST(menuScript, StartAsksForLandscapeAndPlayKeepsTheMusicAndLoadsTheSelection) {
    FlowWorld w;
    w.addSound();
    w.screen().setResolution(640, 960, false);
    Object* music = w.createObject("bgsound");
    auto* menu = w.createObject("menu")->add<menuScript>();
    menu->bgsound = music;
    w.frames(1);
    EXPECT_EQ(w.screen().width, 960);
    EXPECT_EQ(w.screen().height, 640);
    EXPECT_TRUE(w.screen().fullScreen);
    menu->play();
    EXPECT_EQ(w.activeSceneName(), "menu") << "the load waits for the end of the frame";
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowSecondaryInterstitial"), 1);
    EXPECT_EQ(w.played(flowtest::kClick), 1);
    w.frames(1);
    EXPECT_EQ(w.activeSceneName(), "SELECTION");
    EXPECT_EQ(w.find("bgsound"), music);
    EXPECT_EQ(w.find("menu"), nullptr);
}

TEST(menuScript, StorePagesAreBuiltFromTheSettingsWithTheValueEncoded) {
    FlowWorld w;
    auto* menu = w.createObject("menu")->add<menuScript>();
    menu->appId = "org.tinycare.game";
    menu->developerName = "Tiny Care&x=1";
    menu->rateus();
    menu->morefun();
    ASSERT_EQ(w.openedUrls.size(), 2u);
    EXPECT_EQ(w.openedUrls[0], "https://play.google.com/store/apps/details?id=org.tinycare.game");
    EXPECT_EQ(w.openedUrls[1], "https://play.google.com/store/apps/developer?id=Tiny%20Care%26x%3D1");
    menu->appId.clear();
    menu->rateus();
    EXPECT_EQ(w.openedUrls.size(), 2u) << "no app id, no address";
}

namespace {

struct Selection {
    FlowWorld w;
    SelectionScript* sel = nullptr;
    std::vector<Button*> buttons;
    Slider* bar = nullptr;
    Object* loading = nullptr;

    explicit Selection(int levels) {
        Object* o = w.createObject("selection", nullptr, false);
        sel = o->add<SelectionScript>();
        for (int i = 1; i <= levels; ++i) buttons.push_back(w.createObject("level" + std::to_string(i))->add<Button>());
        loading = w.createObject("loadingScreen", nullptr, false);
        bar = w.createObject("bar", loading)->add<Slider>();
        sel->levelButtons.assign(buttons.begin(), buttons.end());
        sel->LoadingBar = bar;
        sel->loadingScreen = loading;
    }
    void begin() {
        sel->object().setActive(true);
        w.frames(1);
    }
};

}  // namespace

TEST(SelectionScript, LevelsBeyondTheReachedOneAreLocked) {
    struct Case { bool stored; int reached; int usable; } cases[] = {
        {false, 0, 1}, {true, 1, 1}, {true, 3, 3}, {true, 5, 5}, {true, 9, 5}};
    for (auto c : cases) {
        Selection s(5);
        if (c.stored) s.w.prefs().setInt("levelReached", c.reached);
        s.begin();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s.buttons[size_t(i)]->interactable, i < c.usable) << "reached " << c.reached << " level " << i + 1;
    }
}

TEST(SelectionScript, StartSetsTheScreenAndAsksForAnAdvertisement) {
    Selection s(2);
    s.begin();
    EXPECT_EQ(s.w.screen().width, 960);
    EXPECT_TRUE(s.w.screen().neverSleep);
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowSecondaryInterstitial"), 1);
}

TEST(SelectionScript, TheBarShowsOneForTwoSecondsBeforeTheLevelAppears) {
    Selection s(2);
    s.w.addSound();
    s.begin();
    s.sel->loadlevel(2);
    EXPECT_EQ(s.w.played(flowtest::kGrid), 1);
    EXPECT_TRUE(s.loading->activeSelf());
    int framesAtOne = 0;
    for (int i = 0; i < 400 && s.w.activeSceneName() != "medicine"; ++i) {
        s.w.frames(1);
        if (s.w.activeSceneName() == "medicine") break;
        EXPECT_LE(s.bar->value, 1.0f);
        if (s.bar->value == 1.0f) ++framesAtOne;
    }
    EXPECT_EQ(s.w.activeSceneName(), "medicine");
    EXPECT_EQ(framesAtOne, 120) << "two seconds at 60 frames a second";
}

TEST(SelectionScript, ALevelOutsideTheBuildListShowsNoLoadingScreen) {
    Selection s(2);
    s.begin();
    s.sel->loadlevel(7);
    EXPECT_FALSE(s.loading->activeSelf());
    s.w.frames(200);
    EXPECT_EQ(s.w.activeSceneName(), "menu");
    EXPECT_EQ(FlowWorld::logged("SelectionScript: level button bound to build index 7, which is not in the build list", true), 1);
}
