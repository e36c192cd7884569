/*
 * Drives the main menu, the grown-up question in front of its store links and the level selection
 * screen through button calls and counted frames. GatedMenu and Selection build the objects that a
 * scene would otherwise supply and wire them to the component under test. The tests then read back
 * what the world recorded: opened addresses, log lines, played sounds and the active scene. Start
 * code and scene loads take effect while frames run, so a request and the check of its result need
 * frames between them.
 */
#include <gtest/gtest.h>

#include "flow/GrownUpGate.h"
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
    // Portrait and windowed to begin with, so that all three screen checks below can pass only if
    // Start made the change.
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
    // Compares the pointer, not just the name: it has to be the same object carried across the
    // load, while the menu object of the old scene is gone.
    EXPECT_EQ(w.find("bgsound"), music);
    EXPECT_EQ(w.find("menu"), nullptr);
}

namespace {

// The menu with its grown-up gate: a panel and the question label.
struct GatedMenu {
    FlowWorld w;
    menuScript* menu = nullptr;
    GrownUpGate* gate = nullptr;
    Text* question = nullptr;
    // With withGate false the menu's gate stays null and the other pointers stay null too, so such
    // a menu must not be used with pass().
    explicit GatedMenu(bool withGate = true) {
        menu = w.createObject("menu")->add<menuScript>();
        menu->appId = "org.tinycare.game";
        // The space, & and = are there to be encoded. Left raw, the & would end the id value and
        // x=1 would read as a second query parameter.
        menu->developerName = "Tiny Care&x=1";
        if (!withGate) return;
        gate = w.createObject("gate")->add<GrownUpGate>();
        // The panel starts hidden, and the question label sits under it, so the two appear
        // together.
        gate->panel = w.createObject("panel", &gate->object(), false);
        question = w.createObject("question", gate->panel)->add<Text>();
        gate->question = question;
        menu->gate = gate;
    }
    void pass() {
        // The numbers are copied before the first answer, so the loop does not depend on what the
        // gate does with its own pair once the question is over.
        auto digits = gate->expected();
        for (int d : digits) gate->Answer(d);
    }
};

}  // namespace

TEST(menuScript, StorePagesAreBuiltFromTheSettingsWithTheValueEncoded) {
    GatedMenu m;
    m.menu->rateus();
    m.pass();
    m.menu->morefun();
    m.pass();
    // An ASSERT because the next two lines index the list.
    ASSERT_EQ(m.w.openedUrls.size(), 2u);
    EXPECT_EQ(m.w.openedUrls[0], "https://play.google.com/store/apps/details?id=org.tinycare.game");
    EXPECT_EQ(m.w.openedUrls[1], "https://play.google.com/store/apps/developer?id=Tiny%20Care%26x%3D1");
    // With the id empty, rateus must stop before it asks, so the count stays at the two pages
    // opened above.
    m.menu->appId.clear();
    m.menu->rateus();
    EXPECT_FALSE(m.gate->asking()) << "no app id, no question and no address";
    EXPECT_EQ(m.w.openedUrls.size(), 2u);
}

// Runs each way of answering on a new menu, then asks for the other page to show that a refused
// request leaves nothing behind.
TEST(GrownUpGate, OpensOnlyForTheTwoNumbersInOrder) {
    struct Case { const char* what; int answers; bool swap, cancel, opened; } cases[] = {
        {"both right, in order", 2, false, false, true},
        {"only the first", 1, false, false, false},
        {"both right, swapped", 2, true, false, false},
        {"cancelled after the first", 1, false, true, false},
    };
    for (auto c : cases) {
        GatedMenu m;
        m.menu->rateus();
        ASSERT_TRUE(m.gate->asking()) << c.what;
        auto digits = m.gate->expected();
        // The swapped case rests on this: with two equal numbers the swap would change nothing and
        // the wrong order would count as right.
        EXPECT_NE(digits[0], digits[1]);
        EXPECT_EQ(m.question->text, std::string("Grown-ups: tap ") + GrownUpGate::numberWord(digits[0]) + ", then " +
                                        GrownUpGate::numberWord(digits[1]));
        if (c.swap) std::swap(digits[0], digits[1]);
        // In the swapped case the first tap is already wrong and ends the question, so the second
        // tap lands on a gate that no longer asks and must open nothing.
        for (int i = 0; i < c.answers; ++i) m.gate->Answer(digits[size_t(i)]);
        if (c.cancel) m.gate->Cancel();
        EXPECT_EQ(m.w.openedUrls.size(), c.opened ? 1u : 0u) << c.what;
        // Only "only the first" is unfinished: one right answer, no swap and no cancel, so the
        // gate still waits for the second number.
        bool finished = c.opened || c.swap || c.cancel;
        EXPECT_EQ(m.gate->asking(), !finished) << c.what << ": a wrong tap or the close button ends the question";
        // A later pass opens only the newly asked page, never the one refused.
        if (!c.opened) {
            m.gate->Cancel();
            m.menu->morefun();
            m.pass();
            ASSERT_EQ(m.w.openedUrls.size(), 1u) << c.what;
            // morefun leads to the /developer page and rateus to /details, so this tells the new
            // request from the refused one.
            EXPECT_NE(m.w.openedUrls[0].find("/developer?"), std::string::npos) << c.what;
        }
    }
}

TEST(menuScript, WithoutAGateNoLinkOpens) {
    GatedMenu m(false);
    m.menu->rateus();
    m.menu->morefun();
    EXPECT_TRUE(m.w.openedUrls.empty());
    // The second argument of logged picks error lines; one is expected for each of the two calls.
    EXPECT_EQ(FlowWorld::logged("menuScript: no grown-up gate set, the store page stays closed", true), 2);
}

namespace {

struct Selection {
    FlowWorld w;
    SelectionScript* sel = nullptr;
    std::vector<Button*> buttons;
    Slider* bar = nullptr;
    Object* loading = nullptr;

    explicit Selection(int levels) {
        // The object is created inactive so that a test can store its settings before begin()
        // switches it on and the component starts.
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
    // Without a stored value one level is open. A stored 9 with five buttons opens all five and
    // must not reach past the list.
    struct Case { bool stored; int reached; int usable; } cases[] = {
        {false, 0, 1}, {true, 1, 1}, {true, 3, 3}, {true, 5, 5}, {true, 9, 5}};
    for (auto c : cases) {
        Selection s(5);
        if (c.stored) s.w.prefs().setInt("levelReached", c.reached);
        s.begin();
        // The index counts from 0 and levels from 1, so with 3 reached the buttons 0, 1 and 2 are
        // usable.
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
    // The limit of 400 frames ends the loop if the level never appears; the check after it then
    // fails instead of hanging.
    for (int i = 0; i < 400 && s.w.activeSceneName() != "medicine"; ++i) {
        s.w.frames(1);
        // Leaves before the bar is read, because the bar belongs to the scene that the load has
        // just replaced.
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
    // 200 frames is well past the 120 for which a valid level holds the full bar, so a late load
    // would show up here.
    s.w.frames(200);
    EXPECT_EQ(s.w.activeSceneName(), "menu");
    EXPECT_EQ(FlowWorld::logged("SelectionScript: level button bound to build index 7, which is not in the build list", true), 1);
}
