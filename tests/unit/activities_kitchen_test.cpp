/*
 * Drives the juice and syrup controllers through whole scenes built in code and checks which
 * objects show, which components are enabled and how often a cue was played. Each fixture builds
 * its objects, hands them to the controller and lets one frame or step pass, so a test starts
 * after the first polling. Tests then switch objects on or off or call a click handler, and let
 * time run until the controller's polling notices. Because the polling starts a further waiting
 * copy each time its condition holds, the fixtures can place the controller inside or beside the
 * view it closes, which decides how many copies survive to finish.
 */
#include "activities/makingJuice.h"
#include "activities/makingSyrup.h"
#include "activities_fixture.h"
#include "care/dragObjectHandler.h"

using namespace tc;
using namespace tc::test;

namespace {

// Scene for the juice controller in its starting state: four items out, lid and power button
// present but not pressable, juice and full glass hidden. The two glasses have no parent, so they
// can change places after the popup has closed.
struct Juicer : ActivityWorld {
    makingJuice* j = nullptr;
    Object* items[4];
    Object *lid, *juicerlid, *hand, *powerbtn, *powerbtnHand, *ingridient, *juice, *water, *popUp, *juiceGlass, *glass;

    // The controller sits inside the popup (its copies end with it) or beside it.
    explicit Juicer(bool controllerInPopup) {
        popUp = make("popUp");
        const char* names[] = {"strawberry", "pine apple", "mango", "waterJug"};
        for (int i = 0; i < 4; ++i) items[i] = make(names[i], popUp);
        lid = with<Button>("lid", false, popUp);
        juicerlid = make("juicerlid", popUp, false);
        // Starts inactive with its Image enabled, so a test can tell activating the object apart
        // from switching off the drawing.
        hand = with<Image>("hand", true, popUp, false);
        powerbtn = with<Button>("powerbtn", false, popUp);
        powerbtnHand = make("powerbtnHand", popUp, false);
        ingridient = with<Tween>("ingridient", false, popUp);
        // Sound and tween both start disabled, so finding them enabled after the power press shows
        // that the press did it.
        ingridient->add<AudioSource>()->setEnabled(false);
        juice = make("juice", popUp, false);
        water = make("water", popUp);
        juiceGlass = make("juiceGlass", nullptr, false);
        glass = make("glass");
        j = attach<makingJuice>(make("makingJuice", controllerInPopup ? popUp : nullptr), [&](makingJuice& c) {
            c.strawberry = items[0], c.pineapple = items[1], c.mango = items[2], c.waterJug = items[3];
            c.lid = lid, c.juicerlid = juicerlid, c.hand = hand, c.powerbtn = powerbtn, c.powerbtnHand = powerbtnHand;
            c.ingridient = ingridient, c.juice = juice, c.water = water, c.popUp = popUp;
            c.juiceGlass = juiceGlass, c.glass = glass;
        });
        frames(1);
    }
    // Puts the scene past the ingredient stage. The controller reacts at its next polling, so a
    // frame has to run before the lid can be checked.
    void dropAll() {
        for (auto* i : items) i->setActive(false);
    }
};

}  // namespace

TEST(MakingJuice, AnyItemLeftKeepsTheLidClosed) {
    // Each round leaves out a different item in a new scene, so a condition that forgot one of the
    // four would fail in that item's round.
    for (int left = 0; left < 4; ++left) {
        Juicer r(false);
        for (int i = 0; i < 4; ++i)
            if (i != left) r.items[i]->setActive(false);
        // Ten frames give the polling repeated chances to open the lid wrongly.
        r.frames(10);
        EXPECT_FALSE(shown(r.hand)) << r.items[left]->name;
        EXPECT_FALSE(isEnabled<Button>(r.lid)) << r.items[left]->name;
    }
}

TEST(MakingJuice, FromIngredientsToFullGlass) {
    Juicer r(true);
    r.dropAll();
    r.frames(1);
    EXPECT_TRUE(shown(r.hand));
    EXPECT_TRUE(isEnabled<Button>(r.lid));

    r.j->onLidClick();
    EXPECT_EQ(r.played("grid"), 1);
    expectShown({{r.lid, false}, {r.juicerlid, true}, {r.powerbtnHand, true}});
    EXPECT_TRUE(isEnabled<Button>(r.powerbtn));
    // The ingredients are still gone here, so these frames also show that continued polling does
    // not draw the hand again after the lid click.
    r.frames(5);
    EXPECT_TRUE(shown(r.hand)) << "the hand object stays active";
    EXPECT_FALSE(isEnabled<Image>(r.hand)) << "but is no longer drawn";

    r.j->onPowerbtnClick();
    EXPECT_EQ(r.played("grid"), 2);
    EXPECT_FALSE(shown(r.powerbtnHand));
    EXPECT_TRUE(isEnabled<Tween>(r.ingridient));
    EXPECT_TRUE(isEnabled<AudioSource>(r.ingridient));
    // Stops one frame short of the 3 s wait, so the single frame that follows pins the exact frame
    // in which the juice appears.
    r.frames(framesFor(3) - 1);
    EXPECT_FALSE(shown(r.juice));
    r.frames(1);
    expectShown({{r.juice, true}, {r.ingridient, false}, {r.water, false}});

    r.frames(framesFor(2));
    EXPECT_TRUE(shown(r.popUp));
    r.frames(1);  // the juice appeared after that frame's polling, so the close comes one frame past 5 s
    expectShown({{r.popUp, false}, {r.juiceGlass, true}, {r.glass, false}});
    // Longer than the 2 s closing wait, so a second copy, had one survived, would have played its
    // cue by now.
    r.seconds(3);
    EXPECT_EQ(r.played("close"), 1) << "the controller went with the popup: one copy finished";
}

// Beside the popup, every copy started during the 2 s wait finishes and plays its cue.
TEST(MakingJuice, CopiesOutsideThePopupEachCloseIt) {
    Juicer r(false);
    // Activates the juice directly and skips the earlier steps, since the closing rule needs
    // nothing else.
    r.juice->setActive(true);
    // Long enough for the last copy too: it starts about 2 s in, when the first one closes the
    // popup, and ends about 4 s in.
    r.seconds(5);
    // One copy starts per frame for framesFor(2) frames, and one more in the frame in which the
    // first copy ends. After that the popup is closed and no more are started.
    EXPECT_EQ(r.played("close"), framesFor(2) + 1);
    expectShown({{r.popUp, false}, {r.juiceGlass, true}, {r.glass, false}});
}

TEST(MakingJuice, PowerPressedTwiceRunsTheJuiceStepTwice) {
    Juicer r(false);
    // The lid click would normally enable this button. It is enabled by hand because the test
    // starts at the power step.
    r.powerbtn->get<Button>()->setEnabled(true);
    r.j->onPowerbtnClick();
    r.seconds(1);
    EXPECT_TRUE(isEnabled<Button>(r.powerbtn)) << "the press leaves the power button pressable";
    r.j->onPowerbtnClick();
    EXPECT_EQ(r.played("grid"), 2);
    // Together with the second before the other press this makes 3 s since the first press, so the
    // first run has ended while the second has 1 s to go.
    r.seconds(2);
    ASSERT_TRUE(shown(r.juice));
    r.water->setActive(true);  // back in, to see the second run take it out again
    // The second press came 1 s after the first, so its run ends framesFor(1) frames from here.
    // Checking one frame before and then at that frame shows that both presses keep their own
    // timing.
    r.frames(framesFor(1) - 1);
    EXPECT_TRUE(shown(r.water));
    r.frames(1);
    EXPECT_FALSE(shown(r.water));
}

namespace {

// Scene for the syrup controller: three ingredients out, the spoon not yet draggable, both syrup
// portions hidden. The spoon with syrup and the bpChecker object lie outside the view, so closing
// the view does not take them along.
struct SyrupView : ActivityWorld {
    makingSyrup* s = nullptr;
    Object *lemon, *onion, *herbal, *spoon, *hand, *syrup, *syrup1, *makingsyrup, *spoonWithsyrup, *bpChecker;

    explicit SyrupView(bool controllerInView) {
        makingsyrup = make("makingsyrup");
        lemon = make("lemon", makingsyrup);
        onion = make("onion", makingsyrup);
        herbal = make("herbal", makingsyrup);
        spoon = with<dragObjectHandler>("spoon", false, makingsyrup);
        hand = make("hand", makingsyrup, false);
        syrup = make("syrup", makingsyrup, false);
        syrup1 = make("syrup1", makingsyrup, false);
        spoonWithsyrup = make("spoonWithsyrup", nullptr, false);
        bpChecker = make("bpChecker", nullptr, false);
        s = attach<makingSyrup>(make("makingSyrup", controllerInView ? makingsyrup : nullptr), [&](makingSyrup& c) {
            c.lemon = lemon, c.onion = onion, c.herbal = herbal, c.spoon = spoon, c.hand = hand;
            c.syrup = syrup, c.syrup1 = syrup1, c.makingsyrup = makingsyrup;
            c.spoonWithsyrup = spoonWithsyrup, c.bpChecker = bpChecker;
        });
        // Settles the scene with 0.02 s, the length of one physics step, so no partial step is
        // left over to shift the counts in the tests.
        step(0.02);
    }
};

}  // namespace

// The rules run on physics steps: a frame too short for a step does not see the change.
TEST(MakingSyrup, WatchesOnPhysicsStepsNotFrames) {
    SyrupView r(true);
    r.lemon->setActive(false);
    r.onion->setActive(false);
    r.herbal->setActive(false);
    // Half a physics step. The second half below completes 0.02 s, and only then does the rule
    // run.
    r.step(0.01);
    EXPECT_FALSE(shown(r.hand)) << "no physics step yet";
    EXPECT_FALSE(isEnabled<dragObjectHandler>(r.spoon));
    r.step(0.01);
    EXPECT_TRUE(shown(r.hand));
    EXPECT_TRUE(isEnabled<dragObjectHandler>(r.spoon));
}

TEST(MakingSyrup, BothPortionsFinishTheSyrupSixSecondsLater) {
    SyrupView r(true);
    r.syrup->setActive(true);
    r.syrup1->setActive(true);
    // 300 steps of 0.02 s make exactly 6 s. The view is still open after them and closes in step
    // 301, since the wait itself begins in the first step.
    for (int i = 0; i < 300; ++i) r.step(0.02);
    EXPECT_TRUE(shown(r.makingsyrup));
    r.step(0.02);
    expectShown({{r.makingsyrup, false}, {r.spoonWithsyrup, true}, {r.bpChecker, true}});
    // Another 8 s, more than the 6 s wait, so any copy still alive would have raised the count
    // above one.
    for (int i = 0; i < 400; ++i) r.step(0.02);
    EXPECT_EQ(r.played("close"), 1);
}

TEST(MakingSyrup, OneCopyPerPhysicsStepWhenTheControllerIsOutsideTheView) {
    SyrupView r(false);
    r.syrup->setActive(true);
    r.syrup1->setActive(true);
    // 14 s in all. The last copy starts in step 301 and needs 300 more, so step 601 ends it well
    // before the loop does.
    for (int i = 0; i < 700; ++i) r.step(0.02);
    EXPECT_EQ(r.played("close"), 301) << "300 steps in the 6 s wait, plus the step in which it ends";
    EXPECT_TRUE(shown(r.bpChecker));
}

TEST(MakingSyrup, OnePortionNeverFinishes) {
    // Tries each portion alone, so a rule that looked at just one of the two would fail in one of
    // the rounds.
    for (bool first : {true, false}) {
        SyrupView r(true);
        (first ? r.syrup : r.syrup1)->setActive(true);
        // 12 s, twice the wait, so a wrongly started wait would have closed the view by now.
        for (int i = 0; i < 600; ++i) r.step(0.02);
        EXPECT_TRUE(shown(r.makingsyrup));
        EXPECT_FALSE(shown(r.bpChecker));
    }
}
