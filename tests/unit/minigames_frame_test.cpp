/*
 * Tests what the mini-games have in common: time limits, follow views, and how a run is opened,
 * banked, restarted or left. Tables keep the differences between games as functions, so one test
 * body serves them all. For leaving and restarting, GameManager::OnMiniGames puts a copy of a
 * template under the launcher parent, a frame lets it start, and the test then sets its coins and
 * calls the game's own handler. A destroyed copy stays until the frame ends, so its absence is
 * checked a frame later. Countdown values and two coin counters are static and outlive a world, so
 * a new run must reset them.
 */
#include <limits>
// The mini-game frame: countdown views, following, leaving, restarting and the back key.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "minigames/CameraFellow.h"
#include "minigames/CameraFollow.h"
#include "minigames/car.h"
#include "minigames/frame.h"
#include "minigames/cake.h"
#include "minigames/jumping.h"
#include "minigames/jumping2.h"
#include "minigames_fixture.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/ui.h"

using namespace tc;
using namespace tc::minigames;
using minitest::MiniWorld;

namespace {

// One follow-and-countdown view with its label and game-over panel.
struct CountdownCase {
    const char* name;
    float start;
    // Seconds between two label changes. Together with start it gives the time limit: 60 steps of
    // 1 s are 60 s, 59 steps of 0.5 s are 29.5 s.
    double step;
    std::function<Component*(Object&, Text*, Object*)> make;
    // Needs no view argument because currCountdownValue is a static member of each view class.
    std::function<float()> value;
};

// Both views take the label and the panel under the same field names.
template <class View>
Component* addView(Object& o, Text* label, Object* panel) {
    auto* v = o.add<View>();
    v->timer = label;
    v->gameover = panel;
    return v;
}

const CountdownCase kCountdowns[] = {
    {"CameraFellow", 60, 1.0, addView<CameraFellow>, [] { return CameraFellow::currCountdownValue; }},
    {"CameraFollow", 59, 0.5, addView<CameraFollow>, [] { return CameraFollow::currCountdownValue; }},
};

struct CountdownRig {
    MiniWorld w;
    Text* label;
    Object* panel;
    CountdownRig(const CountdownCase& c) {
        label = w.createObject("timer")->add<Text>();
        // A text that the countdown does not write at its start, so the test can see exactly when
        // the first step replaces it.
        label->text = "1:00";
        panel = w.createObject("gameover", nullptr, false);
        c.make(*w.createObject("view"), label, panel);
        w.frames(1);  // starts the countdown
    }
};

}  // namespace

TEST(MiniGameCountdown, LabelsStepDownToZeroWithoutLeadingZeros) {
    for (const auto& c : kCountdowns) {
        SCOPED_TRACE(c.name);
        CountdownRig r(c);
        // 60 frames per step for CameraFellow, 30 for CameraFollow.
        const int stepFrames = int(c.step * 60);
        EXPECT_EQ(r.label->text, "1:00") << "the scene text stays until the first step";
        r.w.frames(stepFrames - 1);
        EXPECT_EQ(r.label->text, "1:00");
        r.w.frames(1);
        EXPECT_EQ(r.label->text, "0:" + std::to_string(int(c.start) - 1));
        // One step is already done, so start − 11 more leave 10: 60 − 1 − 49 = 10 and 59 − 1 − 48
        // = 10. The next step then shows that 9 is written without a leading zero.
        r.w.frames(stepFrames * (int(c.start) - 11));
        EXPECT_EQ(r.label->text, "0:10");
        r.w.frames(stepFrames);
        EXPECT_EQ(r.label->text, "0:9");
        r.w.frames(stepFrames * 8);
        EXPECT_EQ(r.label->text, "0:1");
        r.w.frames(stepFrames - 1);
        EXPECT_EQ(r.label->text, "0:1") << "0:0 comes after exactly " << c.start * c.step << " s";
        EXPECT_FALSE(r.panel->activeSelf());
        r.w.frames(1);
        EXPECT_EQ(r.label->text, "0:0");
        EXPECT_EQ(c.value(), 0.0f);
        // The panel follows one frame after the label reaches 0:0, so both checks need their own
        // frame.
        r.w.frames(1);
        EXPECT_TRUE(r.panel->activeSelf()) << "the panel shows at time-out";
        r.w.seconds(5);
        EXPECT_EQ(r.label->text, "0:0");
        EXPECT_EQ(c.value(), 0.0f);
    }
}

TEST(MiniGameCountdown, CloudJumpGameOverSoundPlaysOnce) {
    CountdownRig r(kCountdowns[1]);
    auto* view = r.w.findAny("view")->get<CameraFollow>();
    view->GameOversound = r.w.source("sounds/gameover.wav");
    // 29.5 s are 1770 frames, 59 steps of 30. The count has just reached zero, but the sound comes
    // only with the time-out handling a frame later.
    r.w.seconds(29.5);
    EXPECT_EQ(r.w.played("sounds/gameover.wav"), 0);
    r.w.seconds(3);
    EXPECT_EQ(r.w.played("sounds/gameover.wav"), 1);
    EXPECT_TRUE(r.panel->activeSelf());
}

TEST(MiniGameCountdown, TimePickupsLengthenTheCakeStandLimit) {
    CountdownRig r(kCountdowns[0]);
    Object* baby = r.w.createObject("baby");
    baby->add<jumping>();
    r.w.frames(1);
    r.w.seconds(10);
    // The contact is recognised by the object's name; the tag stays "Untagged". After 10 s the
    // count is 50, and the pickup adds 5.
    baby->get<jumping>()->onTriggerEnter(r.w.toucher("timecoins"));
    EXPECT_EQ(CameraFellow::currCountdownValue, 55.0f);
    // 55 − 50 = 5: the limit is now 65 s in all, so the panel must still be hidden at the original
    // 60 s.
    r.w.seconds(50);
    EXPECT_EQ(r.label->text, "0:5");
    EXPECT_FALSE(r.panel->activeSelf());
    r.w.seconds(5);
    EXPECT_EQ(r.label->text, "0:0");
    r.w.frames(1);
    EXPECT_TRUE(r.panel->activeSelf());

    // After 0:0 a pickup raises the count but the countdown does not start again.
    baby->get<jumping>()->onTriggerEnter(r.w.toucher("timecoins"));
    r.w.seconds(10);
    EXPECT_EQ(CameraFellow::currCountdownValue, 5.0f);
    EXPECT_EQ(r.label->text, "0:0");
    EXPECT_TRUE(r.panel->activeSelf());
}

TEST(MiniGameFollow, CloudJumpViewHoldsXAtZeroAndCakeStandViewFollowsBoth) {
    for (float targetX : {-5.0f, 0.0f, 7.0f}) {
        SCOPED_TRACE(targetX);
        MiniWorld w;
        Object* baby = w.createObject("baby");
        baby->localPosition = {targetX, 4, 0};
        auto* follow = w.createObject("cloud view")->add<CameraFollow>();
        follow->target = baby;
        follow->offset = {0, 0, -10};
        follow->smoothSpeed = 0.5f;
        // Starting at x = 3 shows that x is set to 0 outright. The other axes move by smoothSpeed,
        // half the way in one frame: y from 0 to 4 gives 2, z from 0 to −10 gives −5.
        follow->object().localPosition = {3, 0, 0};
        auto* fellow = w.createObject("cake view")->add<CameraFellow>();
        fellow->target = baby;
        fellow->smoothSpeed = 0.5f;
        w.frames(1);
        Vec3 p = follow->object().position();
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(p.z, -5.0f);
        EXPECT_FLOAT_EQ(fellow->object().position().x, targetX / 2);
        EXPECT_FLOAT_EQ(fellow->object().position().y, 2.0f);

        // A lost baby is gone: the views stay where they are.
        w.destroy(baby);
        w.frames(1);  // gone at the end of this frame
        // Read only after the frame in which the baby was still there, since the views may have
        // moved once more in it. From then on the positions must match exactly.
        Vec3 followAt = follow->object().position(), fellowAt = fellow->object().position();
        w.frames(2);
        EXPECT_EQ(follow->object().position(), followAt);
        EXPECT_EQ(fellow->object().position(), fellowAt);
    }
}

namespace {

// The selection scene as the mini-games meet it: canvas, camera, launcher parent, game manager,
// sound service with its music, and a template per mini-game with logic of its own.
struct Selection {
    MiniWorld w;
    Object* canvas;
    Object* camera;
    Object* parent;
    GameManager* manager;
    AudioSource* music;

    Selection() {
        canvas = w.createObject("Canvas");
        canvas->add<Canvas>();
        camera = &w.addCamera()->object();
        parent = w.createObject(kMiniGameParentName);
        Object* sound = w.createObject("SoundManager");
        music = w.source("sounds/music.wav", sound);
        sound->add<SoundManager>()->backgroundLoop = music;
        manager = w.createObject("GameManager")->add<GameManager>();
        manager->Canvas = canvas;
        manager->MainCamera = camera;
        manager->MiniGameParent = parent;
        // Six slots, of which three are filled below; the indices come from the launcher's
        // constants.
        manager->MiniGames.assign(6, nullptr);

        Object* cakeGame = w.createTemplateRoot("CakeStandGame");
        w.createObject("baby", cakeGame)->add<jumping>();
        w.createObject("spawner", cakeGame)->add<cake>();
        manager->MiniGames[kCakeStandIndex] = cakeGame;

        Object* carGame = w.createTemplateRoot("MiniGame");
        w.createObject("car", carGame)->add<car>();
        // This camera also carries the main camera tag, but at depth −1 it ranks below the
        // selection camera. The car view therefore shows only while the selection camera is off,
        // which is why selectionCameraOff is true for this game.
        w.addCamera("car view", carGame)->depth = -1;
        manager->MiniGames[kCarIndex] = carGame;

        Object* cloudGame = w.createTemplateRoot("MiniGame");
        w.createObject("baby1", cloudGame)->add<jumping2>();
        w.createObject("view", cloudGame)->add<CameraFollow>();
        manager->MiniGames[kCloudJumpIndex] = cloudGame;

        // All balances in the tests build on these 10 coins, for example 10 + 3 after leaving with
        // 3.
        w.prefs().setInt("Coins", 10);
        w.frames(1);
    }
    int coins() { return w.prefs().getInt("Coins", 0); }
    // The first child is the running copy. After a restart the old copy is still there until the
    // frame ends, so run a frame before asking for the new one.
    Object* copy() { return parent->child(0); }
};

// What differs between the games when a run is left or restarted. The functions take the running
// copy because the car keeps its points in a component, while both jump games count in a static
// member and ignore the argument.
struct GameCase {
    const char* name;
    int index;
    std::function<void(Object& copy, int)> setRunCoins;
    std::function<int(Object& copy)> runCoins;
    std::function<void(Object& copy)> leave;
    std::function<void(Object& copy)> restart;
    bool selectionCameraOff;  // the launcher turns the selection camera off
    bool cameraHome;          // leaving moves the main camera to (0, 0, -1000)
};

// The result is dereferenced unchecked, so the copy must contain a T.
template <class T> T& in(Object& copy) { return *copy.getInChildren<T>(); }

const GameCase kGames[] = {
    {"cake-stand jump", kCakeStandIndex, [](Object&, int n) { jumping::coinscounter = n; },
     [](Object&) { return jumping::coinscounter; },
     [](Object& c) { in<cake>(c).home(); }, [](Object& c) { in<cake>(c).reply(); }, false, true},
    {"car game", kCarIndex, [](Object& c, int n) { in<car>(c).points = n; },
     [](Object& c) { return in<car>(c).points; },
     [](Object& c) { in<car>(c).onhome(); }, [](Object& c) { in<car>(c).onrestart(); }, true, false},
    {"cloud jump", kCloudJumpIndex, [](Object&, int n) { jumping2::coinsCounter = n; },
     [](Object&) { return jumping2::coinsCounter; },
     [](Object& c) { in<CameraFollow>(c).home(); }, [](Object& c) { in<CameraFollow>(c).reply(); }, false, false},
};

}  // namespace

TEST(MiniGameLeave, BanksTheRunOnceAndRestoresTheSelectionScreen) {
    for (const auto& g : kGames) {
        for (int runCoins : {0, 3}) {
            SCOPED_TRACE(std::string(g.name) + " with " + std::to_string(runCoins) + " coins");
            Selection s;
            s.manager->OnMiniGames(g.index);
            s.w.frames(1);
            ASSERT_NE(s.copy(), nullptr);
            EXPECT_FALSE(s.canvas->activeSelf());
            EXPECT_EQ(s.camera->activeSelf(), !g.selectionCameraOff);
            // Set after the starting frame, because a run begins with its counter at 0.
            g.setRunCoins(*s.copy(), runCoins);
            g.leave(*s.copy());
            // The copy still exists in this frame, so the handler really runs twice; banking twice
            // would give 16 instead of 13.
            g.leave(*s.copy());  // a second press in the same frame banks nothing more
            EXPECT_EQ(s.coins(), 10 + runCoins);
            s.w.frames(1);
            EXPECT_EQ(s.parent->childCount(), 0) << "the running copy is destroyed";
            EXPECT_TRUE(s.canvas->activeSelf());
            EXPECT_TRUE(s.camera->activeSelf());
            EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
            EXPECT_EQ(s.w.screen().width, 960);
            EXPECT_EQ(s.w.screen().height, 640);
            EXPECT_TRUE(s.w.screen().fullScreen);
            EXPECT_EQ(s.w.screen().orientation, ScreenOrientation::Landscape);
            // Compares two truths, so the games that should leave the camera alone are checked
            // too: only the cake-stand game moves it.
            EXPECT_EQ(s.camera->position() == Vec3(0, 0, -1000), g.cameraHome);
            // Read again after the copy is gone, so that its destruction has not banked the run a
            // second time.
            EXPECT_EQ(s.coins(), 10 + runCoins);
        }
    }
}

TEST(MiniGameLeave, BankingStopsAtTheLargestBalance) {
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.name);
        Selection s;
        // One below the largest 32-bit value: adding the 5 coins of the run would overflow, so the
        // balance has to stop at the maximum.
        s.w.prefs().setInt("Coins", std::numeric_limits<int32_t>::max() - 1);
        s.manager->OnMiniGames(g.index);
        s.w.frames(1);
        ASSERT_NE(s.copy(), nullptr);
        g.setRunCoins(*s.copy(), 5);
        g.leave(*s.copy());
        EXPECT_EQ(s.coins(), std::numeric_limits<int32_t>::max());
    }
}

TEST(MiniGameRestart, BanksTheFinishedRunOnceAndStartsAFreshCopy) {
    for (const auto& g : kGames) {
        SCOPED_TRACE(g.name);
        Selection s;
        s.manager->OnMiniGames(g.index);
        s.w.frames(1);
        Object* first = s.copy();
        g.setRunCoins(*first, 4);
        g.restart(*first);
        // The run is banked at once, 10 + 4, before the old copy is destroyed.
        EXPECT_EQ(s.coins(), 14);
        s.w.frames(1);
        ASSERT_EQ(s.parent->childCount(), 1);
        EXPECT_NE(s.copy(), first);
        EXPECT_FALSE(s.canvas->activeSelf()) << "the launcher ran again";
        EXPECT_EQ(s.camera->activeSelf(), !g.selectionCameraOff);

        // The new run starts from 0 coins: leaving it banks only what it collected.
        EXPECT_EQ(g.runCoins(*s.copy()), 0);
        g.setRunCoins(*s.copy(), 2);
        g.leave(*s.copy());
        EXPECT_EQ(s.coins(), 16);
    }
}

TEST(MiniGameLeave, BackKeyLeavesOnAPhoneOnly) {
    for (const auto& g : kGames) {
        for (auto platform : {RuntimePlatform::Phone, RuntimePlatform::Desktop}) {
            bool phone = platform == RuntimePlatform::Phone;
            SCOPED_TRACE(std::string(g.name) + (phone ? " on a phone" : " on a desktop"));
            Selection s;
            // Set before the launch, so the platform is already in place when the copy starts.
            s.w.input().platform = platform;
            s.manager->OnMiniGames(g.index);
            s.w.frames(1);
            g.setRunCoins(*s.copy(), 2);
            s.w.input().keyDown("Escape");
            s.w.frames(3);  // held down: leaving still runs once
            EXPECT_EQ(s.parent->childCount(), phone ? 0 : 1);
            // Leaving on a phone banks the 2 coins once, 10 + 2 = 12, over the three frames; on a
            // desktop the run goes on and nothing is banked.
            EXPECT_EQ(s.coins(), phone ? 12 : 10);
            EXPECT_EQ(s.canvas->activeSelf(), phone);
        }
    }
}

// The active main camera with the largest depth wins, and one that is switched off is passed over.
// The selection camera keeps its default depth, between −1 and 1, so each camera gets its turn as
// the ones above it go off.
TEST(MiniGameView, TheDeepestMainCameraIsTheView) {
    MiniWorld w;
    Camera* selection = w.addCamera("selection camera");
    Camera* below = w.addCamera("car view");
    below->depth = -1;
    EXPECT_EQ(w.mainCamera(), selection) << "a shallower camera waits";
    Camera* game = w.addCamera("cloud view");
    game->depth = 1;
    EXPECT_EQ(w.mainCamera(), game);
    game->object().setActive(false);
    EXPECT_EQ(w.mainCamera(), selection);
    selection->object().setActive(false);
    EXPECT_EQ(w.mainCamera(), below);
}
