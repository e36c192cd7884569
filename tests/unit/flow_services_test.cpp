/*
 * Exercises the services behind the screens: coin sums that stop at the integer limits, the
 * advertising object and the manager that launches mini-games. The first advertising object is
 * kept across scene loads, while a GameManager's registration ends with its scene; in both cases a
 * later copy in the same world removes itself. The tests observe them through the stored
 * preferences, the log, the screen settings and the object tree. Launcher sets up a manager with
 * its templates, camera, canvas and parent for the launch tests.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/AdvertisingFacade.h"
#include "core/Coins.h"
#include "core/GameManager.h"
#include "flow_fixture.h"
#include "platform/screen.h"

using namespace tc;
using flowtest::FlowWorld;

TEST(Coins, AdditionsSaturateAtTheInt32Limits) {
    // INT32_MAX - 2 plus 5 would pass the limit by 3, and signed overflow is undefined in C++, so
    // the sum has to stop at INT32_MAX. INT32_MIN + 1 minus 5 stops at the lower limit in the same
    // way.
    struct Case { int32_t a, b, sum; } cases[] = {
        {50, 5, 55}, {INT32_MAX - 2, 5, INT32_MAX}, {INT32_MAX, INT32_MAX, INT32_MAX},
        {200, -150, 50}, {INT32_MIN + 1, -5, INT32_MIN},
    };
    for (auto c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    FlowWorld w;
    w.prefs().setInt("Coins", INT32_MAX - 1);
    // addCoins both returns the new balance and stores it, so the two are checked separately.
    EXPECT_EQ(addCoins(w.prefs(), 3), INT32_MAX);
    EXPECT_EQ(w.prefs().getInt("Coins"), INT32_MAX);
}

TEST(AdvertisingFacade, EveryRequestReturnsAtOnceAndLeavesItsLine) {
    FlowWorld w;
    auto* ads = AdvertisingFacade::instance();
    ASSERT_NE(ads, nullptr) << "with no facade in the scene one is made, so call sites never fail";
    ads->ShowPrimaryInterstitial();
    ads->ShowSecondaryInterstitial();
    ads->ShowFirstReadyAd();
    // Asked twice on purpose: the count of 2 below shows that repeated requests are not merged
    // into one line.
    ads->ShowFirstReadyAd();
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowPrimaryInterstitial"), 1);
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowSecondaryInterstitial"), 1);
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 2);
}

TEST(AdvertisingFacade, TheFirstFacadeSurvivesLoadsAndALaterCopyRemovesItself) {
    FlowWorld w;
    // This loader puts a facade into each scene it builds, so the second load brings in a rival to
    // the one already registered.
    w.setSceneLoader([](World& world, const std::string&) {
        world.createObject("ads")->add<AdvertisingFacade>();
        return true;
    });
    w.loadSceneNow("menu");
    auto* first = AdvertisingFacade::instance();
    ASSERT_NE(first, nullptr);
    // The load happens at the end of the first frame, and the second frame gives the new copy time
    // to remove itself.
    w.loadScene("SELECTION");
    w.frames(2);
    EXPECT_EQ(AdvertisingFacade::instance(), first);
    EXPECT_EQ(w.findObjectsOfType<AdvertisingFacade>().size(), 1u);
    // From here on scenes are built empty, so a facade found after the next load can only be the
    // one that was carried over.
    w.setSceneLoader([](World&, const std::string&) { return true; });
    w.loadScene("medicine");  // a scene without a facade object
    w.frames(1);
    EXPECT_EQ(AdvertisingFacade::instance(), first);
}

namespace {

struct Launcher {
    FlowWorld w;
    GameManager* gm = nullptr;
    Object* canvas = nullptr;
    Object* parent = nullptr;
    Camera* camera = nullptr;

    Launcher() {
        camera = w.addCamera();
        canvas = w.createObject("Canvas");
        parent = w.createObject("MiniGameObject");
        // The parent's offset and the manager's 15 degrees are deliberately not zero. A copy that
        // merely kept a zero local position would end up at (3, 1), and one with no rotation would
        // read 0.
        parent->localPosition = {3, 1, 0};
        Object* o = w.createObject("GameManager");
        o->localRotation = 15;
        gm = o->add<GameManager>();
        gm->Canvas = canvas;
        gm->MainCamera = &camera->object();
        gm->MiniGameParent = parent;
        // The position in this list is the index passed to OnMiniGames, so the order must match
        // the case tables.
        for (const char* name : {"Balloon", "CakeTarget", "CarGame", "FoodDrop", "FreeFall", "CloudJump"})
            gm->MiniGames.push_back(w.createTemplateRoot(name));
        w.frames(1);
    }
};

}  // namespace

TEST(GameManager, LaunchPlacesACopyAtTheOriginUnderTheParentAndAppliesTheScreenRule) {
    // Portrait means a 640 by 960 screen with the camera on, CameraOff keeps landscape and hides
    // the main camera, and Unchanged keeps landscape with the camera on.
    enum Rule { Portrait, CameraOff, Unchanged };
    struct Case { int index; const char* name; Rule rule; } cases[] = {
        {0, "Balloon", Portrait}, {1, "CakeTarget", Portrait}, {2, "CarGame", CameraOff},
        {3, "FoodDrop", Portrait}, {4, "FreeFall", Portrait}, {5, "CloudJump", Unchanged},
    };
    for (auto c : cases) {
        Launcher l;
        auto* sound = l.w.addSound();
        // Any volume above zero will do; it makes the silence after the launch a visible change.
        sound->backgroundLoop->volume = 0.7f;
        l.gm->OnMiniGames(c.index);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sound->backgroundLoop->volume, 0) << "the music falls silent";
        ASSERT_EQ(l.parent->childCount(), 1);
        Object* copy = l.parent->child(0);
        EXPECT_EQ(copy->name, std::string(c.name) + "(Clone)");
        // position() is the place in the world, so zero here means that the parent's offset has
        // been cancelled out.
        EXPECT_FLOAT_EQ(copy->position().x, 0);
        EXPECT_FLOAT_EQ(copy->position().y, 0);
        EXPECT_NEAR(copy->rotation(), 15, 1e-4) << "the copy takes the manager's rotation";
        EXPECT_FALSE(l.canvas->activeSelf());
        const Screen& s = l.w.screen();
        bool portrait = c.rule == Portrait;
        EXPECT_EQ(s.orientation, portrait ? ScreenOrientation::Portrait : ScreenOrientation::Landscape);
        EXPECT_EQ(s.width, portrait ? 640 : 960);
        EXPECT_EQ(s.height, portrait ? 960 : 640);
        EXPECT_EQ(l.camera->object().activeSelf(), c.rule != CameraOff);
    }
}

TEST(GameManager, AnIndexOutsideTheListLaunchesNothingAndWritesAnError) {
    // One below the list, the first index past its six templates and one far outside. In each case
    // the canvas must stay visible, since hiding it with no game to show would leave an empty
    // screen.
    for (int index : {-1, 6, 40}) {
        Launcher l;
        l.gm->OnMiniGames(index);
        EXPECT_EQ(l.parent->childCount(), 0);
        EXPECT_TRUE(l.canvas->activeSelf());
        EXPECT_EQ(l.w.screen().orientation, ScreenOrientation::Landscape);
        EXPECT_EQ(FlowWorld::logged("GameManager >> no mini-game template at index " + std::to_string(index), true), 1);
    }
}

TEST(GameManager, TheFirstManagerOfASceneStaysRegisteredAndALaterOneRemovesItself) {
    FlowWorld w;
    auto* first = w.createObject("gm1")->add<GameManager>();
    w.createObject("gm2")->add<GameManager>();
    // Read before any frame has run: registration happens as the component is added, so the order
    // of creation decides who stays. The removal of gm2 is checked after a frame.
    EXPECT_EQ(GameManager::instance(), first);
    w.frames(1);
    EXPECT_EQ(w.find("gm2"), nullptr);
    EXPECT_NE(w.find("gm1"), nullptr);
    EXPECT_EQ(GameManager::instance(), first);
    w.loadScene("SELECTION");
    w.frames(1);
    EXPECT_EQ(GameManager::instance(), nullptr) << "the registration ends with its scene";
}

TEST(GameManager, TraceLinesAlwaysAndDebugLinesOnlyWhenAskedFor) {
    FlowWorld w;
    // Created inactive, then switched on, run for a frame and switched off, which takes the
    // component through its four life cycle calls once.
    Object* o = w.createObject("gm", nullptr, false);
    auto* gm = o->add<GameManager>();
    o->setActive(true);
    w.frames(1);
    o->setActive(false);
    for (const char* line : {"Awake Called", "OnEnable Called", "Start Called", "OnDisable Called"})
        EXPECT_EQ(FlowWorld::logged(line), 1) << line;
    gm->LogDebug("quiet");
    gm->LogErrorDebug("quiet");
    // Both the plain and the error log are searched, because LogDebug and LogErrorDebug write to
    // different ones.
    EXPECT_EQ(FlowWorld::logged("GameManager >> quiet"), 0);
    EXPECT_EQ(FlowWorld::logged("GameManager >> quiet", true), 0);
    gm->ShowDebugLogs = true;
    gm->LogDebug("loud");
    gm->LogErrorDebug("loud");
    EXPECT_EQ(FlowWorld::logged("GameManager >> loud"), 1);
    EXPECT_EQ(FlowWorld::logged("GameManager >> loud", true), 1);
}

TEST(GameManager, StartGrantsFiftyCoinsOnlyWhenTheKeyIsAbsent) {
    // A stored 0 stays 0: a player who has spent everything is not given the fifty coins again.
    // Absence of the key, not an empty balance, marks a new player.
    struct Case { bool stored; int before, after; } cases[] = {{false, 0, 50}, {true, 0, 0}, {true, 7, 7}};
    for (auto c : cases) {
        FlowWorld w;
        if (c.stored) w.prefs().setInt("Coins", c.before);
        auto* gm = w.createObject("gm")->add<GameManager>();
        w.frames(1);
        // The default of -1 separates a key that was never written from a stored 0.
        EXPECT_EQ(w.prefs().getInt("Coins", -1), c.after);
        EXPECT_FALSE(gm->isGamePaused);
        EXPECT_TRUE(gm->isGameFirstLoop);
    }
}

TEST(GameManager, CoinsManagerMovesThePopupUnderTheParentWithUnitScaleAtItsOrigin) {
    FlowWorld w;
    auto* gm = w.createObject("gm")->add<GameManager>();
    Object* popup = w.createObject("popup");
    // Scale and position start away from their targets, and the parent is not at the origin, so
    // zero afterwards can only be relative to the parent.
    popup->localScale = {3, 3, 1};
    popup->localPosition = {50, 60, 0};
    Object* parent = w.createObject("holder");
    parent->localPosition = {10, 20, 0};
    gm->Popup = popup;
    gm->CoinsManager(parent);
    EXPECT_EQ(gm->ParentObject, parent);
    EXPECT_EQ(popup->parent(), parent);
    EXPECT_EQ(popup->localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(popup->localPosition, (Vec3{0, 0, 0}));
}
