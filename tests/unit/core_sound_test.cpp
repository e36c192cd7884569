/*
 * Runs the sound service and the app state against a World in memory. Tests create a SoundManager,
 * give it clips or sources, call its methods and then read the list of played clips, the source's
 * state or the stored preferences. The registered instance is static while the World belongs to
 * one test, so the order in which services are created and scenes are loaded decides which one is
 * found. Work that waits for a frame needs frames() or step() before it can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AppController.h"
#include "core/SoundManager.h"
#include "game/register.h"
#include "platform/prefs.h"
#include "platform/screen.h"
#include "platform/world.h"

using namespace tc;

namespace {

struct SoundService : ::testing::Test {
    World w;
    // Members of the fixture, because services and sources keep pointers to them; they must live
    // as long as the test uses those objects.
    AudioClip click{"sounds/click.wav"}, water{"sounds/shower.wav", 1.0f};

    void SetUp() override { registerAllTypes(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(1.0 / 60.0);
    }
    // Sets only the button clip and leaves the other cues empty, which the test for silent cues
    // depends on.
    SoundManager* service(const std::string& name = "Sound") {
        Object* o = w.createObject(name);
        o->add<AudioSource>();
        auto* s = o->add<SoundManager>();
        s->buttonClick = &click;
        return s;
    }
    AudioSource* source(const std::string& name, AudioClip* clip) {
        auto* a = w.createObject(name)->add<AudioSource>();
        a->clip = clip;
        a->loop = true;
        return a;
    }
    // Counts over the whole test, so a test with several cases compares with an earlier count.
    size_t timesPlayed(const std::string& path) {
        return size_t(std::count(w.audio().played.begin(), w.audio().played.end(), path));
    }
};

}  // namespace

TEST_F(SoundService, FirstCopyStaysRegisteredAcrossLoadsAndLaterCopiesGo) {
    w.setBuildList({"one", "two"});
    // Every scene brings its own copy of the service, so the second load makes a rival for the one
    // already registered.
    w.setSceneLoader([this](World&, const std::string& scene) {
        service("Sound " + scene);
        return true;
    });
    ASSERT_TRUE(w.loadSceneNow("one"));
    SoundManager* first = SoundManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name, "Sound one");
    w.loadScene("two");
    // loadScene() does not switch at once as loadSceneNow() does. The frames let the switch happen
    // and the extra copy disappear.
    frames(3);
    EXPECT_EQ(SoundManager::instance(), first);
    EXPECT_NE(w.findAny("Sound one"), nullptr);
    EXPECT_EQ(w.findAny("Sound two"), nullptr) << "the second copy must destroy itself";
}

TEST_F(SoundService, InstanceFindsAnUnregisteredServiceInTheScene) {
    // Adding the component may already have registered it, so the next line clears the static to
    // force a search.
    SoundManager* s = service();
    SoundManager::_instance = nullptr;  // as if nothing had registered yet
    EXPECT_EQ(SoundManager::instance(), s);
    EXPECT_EQ(SoundManager::_instance, s);
    w.setBuildList({"empty"});
    w.setSceneLoader([](World&, const std::string&) { return true; });
    ASSERT_TRUE(w.loadSceneNow("empty"));
    EXPECT_EQ(SoundManager::instance(), s) << "a found service is kept across loads";
}

// In a shared process this also needs services of earlier tests to have given up the static
// instance when their World went away.
TEST_F(SoundService, InstanceIsEmptyWithoutAService) { EXPECT_EQ(SoundManager::instance(), nullptr); }

TEST_F(SoundService, CuesPlayTheirClipAndEmptyClipsAreSilent) {
    SoundManager* s = service();
    s->PlayButtonClickSound();
    // Two calls without a frame between them must give two entries, so a cue does not wait for or
    // replace the one before.
    s->PlayButtonClickSound();  // cues overlap
    s->PlayCoinSoud();          // no clip set
    s->PlayItemPlacedSound();
    EXPECT_EQ(w.audio().played, (std::vector<std::string>{"sounds/click.wav", "sounds/click.wav"}));
}

TEST_F(SoundService, CueWithoutOwnSourceDoesNotFail) {
    // No AudioSource on this object, so there is a clip but nothing to play it through.
    auto* s = w.createObject("bare")->add<SoundManager>();
    s->buttonClick = &click;
    s->PlayButtonClickSound();
    EXPECT_TRUE(w.audio().played.empty());
}

TEST_F(SoundService, LoopStartsOnceAndStopsOnFalse) {
    SoundManager* s = service();
    s->shower = source("shower", &water);
    s->PlayShowerLoop(false);  // silent: only a stop
    EXPECT_FALSE(s->shower->isPlaying());
    s->PlayShowerLoop(true);
    frames(2);
    // Gestures can ask for the loop again while it is running; the count of 1 below shows that the
    // request is ignored.
    s->PlayShowerLoop(true);
    EXPECT_EQ(timesPlayed("sounds/shower.wav"), 1u) << "a second start must not restart the loop";
    EXPECT_TRUE(s->shower->isPlaying());
    s->PlayShowerLoop(false);
    EXPECT_FALSE(s->shower->isPlaying());
}

TEST_F(SoundService, EveryLoopDrivesItsOwnSource) {
    using Op = void (SoundManager::*)(bool);
    // Pairs a method with the field it should drive, as member pointers, so one loop body serves
    // all five.
    struct Case { Op op; Ref<AudioSource> SoundManager::*field; };
    const Case cases[] = {
        {&SoundManager::PlayShowerLoop, &SoundManager::shower},
        {&SoundManager::PlaySoapLoop, &SoundManager::soap},
        {&SoundManager::PlayRubbingLoop, &SoundManager::rubbing},
        {&SoundManager::PlayTowelLoop, &SoundManager::towel},
        {&SoundManager::PlayWaterPouringLoop, &SoundManager::waterPouring},
    };
    SoundManager* s = service();
    for (auto& c : cases) {
        AudioSource* src = source("loop", &water);
        // Only this one field is set while the others are null, so a method wired to the wrong
        // source would leave `src` silent.
        s->*c.field = src;
        (s->*c.op)(true);
        EXPECT_TRUE(src->isPlaying());
        (s->*c.op)(false);
        EXPECT_FALSE(src->isPlaying());
        s->*c.field = nullptr;
        (s->*c.op)(true);  // no source: nothing happens
    }
}

TEST_F(SoundService, SwitchedSourcesTurnTheirComponentOnAndOff) {
    using Op = void (SoundManager::*)();
    // `off` is null where a sound has no stop method, and the loop then skips that half.
    struct Case { Op on, off; Ref<AudioSource> SoundManager::*field; };
    const Case cases[] = {
        {&SoundManager::PlayMessageBoxSound, &SoundManager::MessageBoxSoundStop, &SoundManager::messageBox},
        {&SoundManager::PlayECGSound, &SoundManager::ECGSoundStop, &SoundManager::ECG},
        {&SoundManager::PlayBMWSound, nullptr, &SoundManager::BMW},
    };
    SoundManager* s = service();
    for (auto& c : cases) {
        AudioSource* src = source("switched", &water);
        src->playOnAwake = true;
        // Switched off first, so that the call really turns it on; playOnAwake then makes it
        // start.
        src->setEnabled(false);
        s->*c.field = src;
        // All cases share one clip, so the plays of earlier cases have to be subtracted.
        size_t before = timesPlayed("sounds/shower.wav");
        (s->*c.on)();
        EXPECT_TRUE(src->enabled());
        EXPECT_EQ(timesPlayed("sounds/shower.wav"), before + 1) << "a source set to play when switched on plays";
        if (c.off) {
            (s->*c.off)();
            EXPECT_FALSE(src->enabled());
        }
    }
}

TEST_F(SoundService, MusicVolumeAndPitch) {
    SoundManager* s = service();
    s->backgroundLoop = source("music", &water);
    s->SetBackgroundMusicVolume(0);     // a mini-game starts
    s->SetBackgroundMusicVolume(0.5f);  // the player leaves it
    s->SetBackgroundMusicPitch(1.25f);
    EXPECT_FLOAT_EQ(s->backgroundLoop->volume, 0.5f);
    EXPECT_FLOAT_EQ(s->backgroundLoop->pitch, 1.25f);
    s->backgroundLoop = nullptr;
    s->SetBackgroundMusicVolume(1);  // no source: no failure
}

TEST_F(SoundService, FirstRunGrantsFiftyCoinsOnlyWhenAbsent) {
    struct Case { bool present; int stored; int expected; };
    // What counts is whether the key exists, not its value: a stored 0 stays 0, so a player who
    // has spent everything gets no second grant.
    const Case cases[] = {{false, 0, 50}, {true, 0, 0}, {true, 7, 7}};
    for (auto& c : cases) {
        // A World for each case, so the coins stored by one do not count as present in the next.
        World world;
        if (c.present) world.prefs().setInt("Coins", c.stored);
        EXPECT_EQ(world.prefs().getInt("Coins", 0), c.present ? c.stored : 0) << "a read before start-up";
        auto* o = world.createObject("Sound");
        o->add<SoundManager>();
        // The grant is checked after a frame, which gives the new service time to start.
        world.step(1.0 / 60.0);
        EXPECT_EQ(world.prefs().getInt("Coins", 0), c.expected);
        EXPECT_EQ(world.prefs().getInt("levelReached", 1), 1);
    }
}

TEST_F(SoundService, ScreenScalingAgainstThePortraitLayout) {
    struct Case { int w, h; float (*op)(float); float arg, expected; };
    // The expected values fit a layout of 720 × 1280. The M methods go from layout to screen, 720
    // × 1080 / 720 = 1080, and the R methods go back, 540 × 720 / 1080 = 360.
    const Case cases[] = {
        {1080, 1920, &AppController::getMWidth, 720, 1080},
        {1080, 1920, &AppController::getRHeight, 1920, 1280},
        {1080, 1920, &AppController::getMHeight, 640, 960},
        {1080, 1920, &AppController::getRWidth, 540, 360},
    };
    for (auto& c : cases) {
        w.screen().width = c.w;
        w.screen().height = c.h;
        EXPECT_FLOAT_EQ(c.op(c.arg), c.expected);
    }
}

// These are statics shared by the whole process, so the test holds only as long as no test before
// it has changed them.
TEST(AppState, StartValues) {
    EXPECT_TRUE(AppController::IsMusik);
    EXPECT_EQ(AppController::kidNo, -1);
    EXPECT_EQ(AppController::spriteChangedNum, 5);
    EXPECT_EQ(AppController::toPlay, 1);
    EXPECT_TRUE(AppController::isColored);
    EXPECT_FALSE(AppController::isDialogue);
}
