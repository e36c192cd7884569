/*
 * Checks the room cleaning stages, the remote control popup and the costume choice. Each fixture
 * builds a scene, connects the controller and runs one frame, and the tests then play the user by
 * switching objects off or calling handlers. Stages and waits are driven by per-frame polling, so
 * a change shows its effect only after a frame, whereas handlers act at once. In the room every
 * finished stage brings out the tool for the next one, but each stage watches only its own
 * objects.
 */
#include "activities/festival.h"
#include "activities/remoteController.h"
#include "activities/roomCleaner.h"
#include "activities_fixture.h"

using namespace tc;
using namespace tc::test;

namespace {

// Room at the start of cleaning: everything dirty is out, and the tools, the remote icon and the
// popup are hidden. The animators start disabled, so each one found enabled marks a stage as
// finished.
struct Room : ActivityWorld {
    roomCleaner* c = nullptr;
    Object* dirt[4];
    Object* cloth[4];
    Object *dustbin, *basket, *waterCleaner, *water, *water1, *webCleaner, *dustCleaner, *dust, *remoteIcon, *popUp;
    Object* webs[3];

    // The animator sits on a child and not on the tool itself. It has to stay the first child,
    // because `armOn` looks it up by position.
    Object* tool(const std::string& name) {
        Object* t = make(name, nullptr, false);
        with<Animator>("arm", false, t);
        return t;
    }

    // With `waterGone` both waters are inactive before the controller is attached, so the water
    // stage is already complete when the constructor's frame runs.
    explicit Room(bool waterGone = false) {
        for (int i = 0; i < 4; ++i) {
            dirt[i] = make("dirt" + std::to_string(i + 1));
            cloth[i] = make("cloth" + std::to_string(i + 1));
        }
        dustbin = with<Animator>("dustbin", false);
        basket = with<Animator>("basket", false);
        waterCleaner = tool("waterCleaner");
        water = make("water", nullptr, !waterGone);
        water1 = make("water1", nullptr, !waterGone);
        webCleaner = tool("webCleaner");
        for (int i = 0; i < 3; ++i) webs[i] = make("web" + std::to_string(i + 1));
        dustCleaner = tool("dustCleaner");
        dust = make("dust");
        // The Image is enabled while the object is inactive, so the test can see later that the
        // click stops the drawing and leaves the object active.
        remoteIcon = with<Image>("remoteIcon", true, nullptr, false);
        remoteIcon->add<Button>();
        popUp = make("popUp", nullptr, false);
        c = attach<roomCleaner>(make("roomCleaner"), [&](roomCleaner& r) {
            r.dirt1 = dirt[0], r.dirt2 = dirt[1], r.dirt3 = dirt[2], r.dirt4 = dirt[3], r.dustbin = dustbin;
            r.cloth1 = cloth[0], r.cloth2 = cloth[1], r.cloth3 = cloth[2], r.cloth4 = cloth[3], r.basket = basket;
            r.waterCleaner = waterCleaner, r.water = water, r.water1 = water1, r.webCleaner = webCleaner;
            r.web1 = webs[0], r.web2 = webs[1], r.web3 = webs[2], r.dustCleaner = dustCleaner, r.dust = dust;
            r.remoteIcon = remoteIcon, r.popUp = popUp;
        });
        frames(1);
    }
    bool armOn(Object* t) const { return isEnabled<Animator>(t->child(0)); }
};

}  // namespace

TEST(RoomCleaner, StagesBringOutTheNextToolUpToTheRemote) {
    Room r;
    // The flag starts as true and turns false when the first rule acts, so it works as a guard
    // that lets that rule run once.
    EXPECT_TRUE(r.c->Done);
    for (int i = 0; i < 4; ++i) r.dirt[i]->setActive(false);
    // All dirt but only three of the four cloths are gone, so the first rule must hold back.
    for (int i = 0; i < 3; ++i) r.cloth[i]->setActive(false);
    r.frames(2);
    EXPECT_FALSE(shown(r.waterCleaner)) << "one cloth is still out";
    r.cloth[3]->setActive(false);
    r.frames(1);
    EXPECT_TRUE(isEnabled<Animator>(r.dustbin));
    EXPECT_TRUE(isEnabled<Animator>(r.basket));
    EXPECT_TRUE(shown(r.waterCleaner));
    EXPECT_FALSE(r.c->Done);
    // The dirt and cloths are still gone, so the condition keeps holding. Hiding the tool again
    // shows whether the rule would bring it back.
    r.waterCleaner->setActive(false);  // the first rule acts once only
    r.frames(2);
    EXPECT_FALSE(shown(r.waterCleaner));
    // Restores the tool for the later stages, as its arm is checked below.
    r.waterCleaner->setActive(true);

    // The water stage needs both waters gone, so the first alone must not bring out the next tool.
    r.water->setActive(false);
    r.frames(1);
    EXPECT_FALSE(shown(r.webCleaner));
    r.water1->setActive(false);
    r.frames(1);
    EXPECT_TRUE(shown(r.webCleaner));
    EXPECT_TRUE(r.armOn(r.waterCleaner));

    // One frame does two things here: it starts the arm of the tool just used and shows the
    // following one.
    for (auto* w : r.webs) w->setActive(false);
    r.frames(1);
    EXPECT_TRUE(r.armOn(r.webCleaner));
    EXPECT_TRUE(shown(r.dustCleaner));
    EXPECT_FALSE(shown(r.remoteIcon));

    r.dust->setActive(false);
    r.frames(1);
    EXPECT_TRUE(r.armOn(r.dustCleaner));
    EXPECT_TRUE(shown(r.remoteIcon));

    r.c->onClick();
    // Several frames after the click, because the dust is still gone and the polling could
    // otherwise turn the drawing of the icon on again unnoticed.
    r.frames(3);
    EXPECT_TRUE(shown(r.popUp));
    EXPECT_TRUE(shown(r.remoteIcon)) << "the icon stays active";
    EXPECT_FALSE(isEnabled<Image>(r.remoteIcon)) << "but is no longer drawn";
}

TEST(RoomCleaner, WaterStageDoesNotWaitForTheFirst) {
    // No stage was played: dirt and cloths are still there, so `Done` is still true and the first
    // tool stays hidden, while the water rule acts by itself.
    Room r(true);
    EXPECT_TRUE(shown(r.webCleaner)) << "shown in the first frame";
    EXPECT_FALSE(shown(r.waterCleaner));
    EXPECT_TRUE(r.c->Done);
}

namespace {

// Popup with a remote that carries the controller, so the presses move the very object the script
// is attached to. Snow, particles and the next button are outside the popup and change when it is
// closed.
struct Remote : ActivityWorld {
    remoteController* c = nullptr;
    Object *popUp, *remote, *crossbtn, *snow, *hand, *next, *particles, *handbtn;

    // Start position and turn are free so tests can begin near a limit or with a rotated axis. The
    // height of 1.5 lets them notice movement in the wrong direction.
    explicit Remote(float x = 0, float rotation = 0) {
        popUp = make("popUp");
        remote = make("remote", popUp);
        remote->setPosition(Vec3{x, 1.5f, 0});
        remote->localRotation = rotation;
        crossbtn = make("crossbtn", popUp, false);
        snow = make("snow");
        hand = with<Image>("hand", true, popUp);
        next = make("next", nullptr, false);
        particles = make("ACParticles", nullptr, false);
        handbtn = make("handbtn", popUp);
        c = attach<remoteController>(remote, [&](remoteController& r) {
            r.popUp = popUp, r.crossbtn = crossbtn, r.snow = snow, r.hand = hand, r.next = next;
            r.ACParticles = particles, r.handbtn = handbtn;
        });
        frames(1);
    }
};

}  // namespace

TEST(RemoteController, MovesBySpeedAndStaysBetweenMinusOneAndTwo) {
    struct Case {
        float startX;
        int rights, lefts;
        float x;
    };
    // From 1.95 one step of 0.1 would reach 2.05 and is held at 2. In the last row ten rights from
    // 1.5 stop at 2 and two lefts lead back to 1.8. Limiting only the final sum, 1.5 + 1.0 - 0.2 =
    // 2.3, would give 2 instead, so the limit has to apply at each press.
    const Case cases[] = {
        {0.0f, 3, 0, 0.3f},    {0.0f, 0, 4, -0.4f},  {1.95f, 1, 0, 2.0f}, {-0.95f, 0, 1, -1.0f},
        {-1.0f, 40, 0, 2.0f},  {2.0f, 0, 40, -1.0f}, {1.5f, 10, 2, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.startX << ": " << c.rights << " right, " << c.lefts << " left");
        Remote r(c.startX);
        // All rights come before the lefts. The order matters once a limit is reached.
        for (int i = 0; i < c.rights; ++i) r.c->rightClick();
        for (int i = 0; i < c.lefts; ++i) r.c->leftClick();
        EXPECT_NEAR(r.remote->position().x, c.x, 1e-4);
        EXPECT_FLOAT_EQ(r.remote->position().y, 1.5f);
        // The sound plays for each press, including those that cannot move the remote any further.
        EXPECT_EQ(r.played("grid"), c.rights + c.lefts);
    }
    Remote defaults;
    EXPECT_FLOAT_EQ(defaults.c->speed, 0.1f);
}

TEST(RemoteController, MovesAlongItsOwnAxis) {
    // Turned by 90 degrees, the remote's own x axis points up in the world, so a right press
    // raises y from 1.5 to 1.6 and leaves x alone.
    Remote r(0, 90);
    r.c->rightClick();
    EXPECT_NEAR(r.remote->position().x, 0, 1e-5);
    EXPECT_NEAR(r.remote->position().y, 1.6, 1e-5);
}

TEST(RemoteController, CloseButtonFourSecondsAfterARightPress) {
    Remote r;
    r.c->leftClick();
    // Well past the 4 s wait, so a wait started by the left press would have ended.
    r.seconds(10);
    EXPECT_FALSE(shown(r.crossbtn)) << "left presses never bring it";
    EXPECT_TRUE(shown(r.handbtn));

    r.c->rightClick();
    EXPECT_FALSE(shown(r.handbtn));
    // The wait starts with the press itself and not with a later polling, so the button appears
    // exactly in frame framesFor(4).
    r.frames(framesFor(4) - 1);
    EXPECT_FALSE(shown(r.crossbtn));
    EXPECT_TRUE(shown(r.hand));
    r.frames(1);
    EXPECT_TRUE(shown(r.crossbtn));
    EXPECT_FALSE(shown(r.hand));
    EXPECT_FALSE(isEnabled<Image>(r.hand));

    r.c->onClickCross();
    EXPECT_EQ(r.played("close"), 1);
    expectShown({{r.popUp, false}, {r.snow, false}, {r.particles, true}, {r.next, true}});
}

TEST(RemoteController, ClosingDropsTheWaitingCopies) {
    Remote r;
    r.c->rightClick();
    // One of the 4 s has passed, so the wait is still running when the popup is closed.
    r.seconds(1);
    r.c->onClickCross();
    // Opening the popup again must not resume the old wait. With 5 s more, a copy that had
    // survived would be long finished.
    r.popUp->setActive(true);
    r.seconds(5);
    EXPECT_FALSE(shown(r.crossbtn));
    // The end of the wait would have switched this Image off, so finding it enabled is a second
    // sign that the copy was dropped.
    EXPECT_TRUE(isEnabled<Image>(r.hand));
}

namespace {

// The themes in the order of `Costumes::kButtons`.
constexpr Ref<Object> festival::*kThemeFields[8] = {&festival::chineseTheme, &festival::cowboyTheme,
                                                    &festival::halloweenTheme, &festival::kingTheme,
                                                    &festival::magicTheme, &festival::santaTheme,
                                                    &festival::shipTheme, &festival::swimmingTheme};

// Scene with eight hidden looks, the box and the baby. A look, its field and its button share one
// index across `looks`, `kThemeFields` and `kButtons`, so the three lists must keep the same
// order.
struct Costumes : ActivityWorld {
    festival* f = nullptr;
    Object* looks[8];
    Object *box, *jewlbox, *baby, *levelEnd;
    // The handler goes by these exact names, and they do not follow one pattern: the last is not a
    // hat at all.
    static constexpr const char* kButtons[8] = {"chinesehat", "cowboyhat",  "halloweenhat", "kinghat",
                                                "magicalhat", "santahat",   "shiphat",      "swimmingGlasses"};

    Costumes() {
        const char* names[8] = {"chinese", "cowboy", "halloween", "king", "magic", "santa", "ship", "swimming"};
        for (int i = 0; i < 8; ++i) looks[i] = make(names[i], nullptr, false);
        box = make("box");
        jewlbox = make("jewlbox", nullptr, false);
        baby = make("baby");
        levelEnd = make("levelEnd", nullptr, false);
        f = attach<festival>(make("festival"), [&](festival& c) {
            for (int i = 0; i < 8; ++i) c.*kThemeFields[i] = looks[i];
            c.box = box, c.jewlbox = jewlbox, c.baby = baby, c.levelEnd = levelEnd;
        });
        frames(1);
    }
    void press(const std::string& name) {
        // `onButtons` reads the current selection, so the name has to be selected first.
        selectNamed(name);
        f->onButtons();
    }
};

}  // namespace

TEST(Festival, EachCostumeButtonShowsOnlyItsLook) {
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(Costumes::kButtons[i]);
        Costumes r;
        // Adding 3 modulo 8 always lands on another index, for example 6 gives 1, so there is a
        // foreign look that the press has to hide.
        r.looks[(i + 3) % 8]->setActive(true);  // another look on before the press
        r.press(Costumes::kButtons[i]);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(shown(r.looks[k]), k == i) << r.looks[k]->name;
        EXPECT_EQ(shown(r.baby), i != 0) << "only the Chinese hat takes the baby away";
        EXPECT_EQ(r.f->count, 1);
    }
}

TEST(Festival, TenthCostumePressShowsTheLevelEndAndTheBoxDoesNotCount) {
    Costumes r;
    // Nine presses over eight buttons: index 8 wraps round to 0 and presses the first hat again. A
    // repeated costume counts like a new one.
    for (int i = 0; i < 9; ++i) r.press(Costumes::kButtons[i % 8]);
    // The box and an unknown name must leave the count at 9. If either counted, it would reach ten
    // and the level end would appear in the frames below.
    r.press("box");
    r.press("unknown");
    EXPECT_FALSE(shown(r.box));
    EXPECT_TRUE(shown(r.jewlbox));
    r.frames(2);
    EXPECT_EQ(r.f->count, 9);
    EXPECT_FALSE(shown(r.levelEnd));
    r.press("cowboyhat");
    EXPECT_FALSE(shown(r.levelEnd)) << "shown at the next polling, not by the press";
    r.frames(1);
    EXPECT_TRUE(shown(r.levelEnd));
    // Takes the count past ten. The level end has to stay visible although the count no longer
    // equals ten.
    r.press("kinghat");
    r.frames(2);
    EXPECT_EQ(r.f->count, 11);
    EXPECT_TRUE(shown(r.levelEnd));
}
