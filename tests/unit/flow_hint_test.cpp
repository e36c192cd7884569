/*
 * Checks which gesture a hint picks from its steps and how its hand object acts it out. current()
 * tells which step could be shown now, while showing() and the hand's place tell what is on screen
 * once the quiet time has passed. Tests change the scene, run frames so the hint can notice, and
 * then read one or the other.
 */
#include <gtest/gtest.h>

#include <functional>

#include "care/dragObjectHandler.h"
#include "flow/hint.h"
#include "flow_fixture.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

namespace {

// Two drag items, a tap button, a target and an end marker; each case changes one of them.
struct HintScene {
    // Members are initialised in the order they are declared, and the ones below call into this
    // world, so it must stay first.
    FlowWorld w;
    Object* first = item("first");
    Object* second = item("second");
    Object* target = w.createObject("target");
    Object* button = w.createObject("button");
    Object* done = w.createObject("done", nullptr, false);
    Object* handObj = w.createObject("hand");
    hint* h = w.createObject("hint")->add<hint>();

    HintScene() {
        target->add<BoxCollider2D>();
        button->add<Image>();
        button->add<Button>();
        handObj->add<Image>();
        h->hand = handObj;
        // A step gives a drag flag, its items, its targets and an end marker that, once shown,
        // rules the step out. Both drags share one target, so hiding it rules out both and leaves
        // the tap.
        h->steps = {{true, {first}, {target}, nullptr},
                    {true, {second}, {target}, nullptr},
                    {false, {button}, {}, done}};
    }
    // The picture, collider and drag handler are separate switches, so a case can turn off just
    // one and show that it alone makes the item unusable.
    Object* item(const char* name) {
        Object* o = w.createObject(name);
        o->add<Image>();
        o->add<BoxCollider2D>();
        o->add<dragObjectHandler>();
        return o;
    }
};

}  // namespace

TEST(hint, TheNextStepIsTheFirstWhoseItemIsShownAndUsable) {
    struct Case {
        const char* what;
        std::function<void(HintScene&)> change;
        const char* item;  // nullptr: nothing to show
    };
    const Case cases[] = {
        {"all ready: the first step", [](HintScene&) {}, "first"},
        {"first item hidden", [](HintScene& s) { s.first->setActive(false); }, "second"},
        {"first item used up (picture off)", [](HintScene& s) { s.first->get<Image>()->setEnabled(false); }, "second"},
        {"first item no longer draggable", [](HintScene& s) { s.first->get<dragObjectHandler>()->setEnabled(false); }, "second"},
        {"first item's collider off", [](HintScene& s) { s.first->get<BoxCollider2D>()->setEnabled(false); }, "second"},
        {"target hidden: no drag can be shown", [](HintScene& s) { s.target->setActive(false); }, "button"},
        {"both items used up: the button",
         [](HintScene& s) { s.first->setActive(false); s.second->setActive(false); }, "button"},
        {"the button not interactable",
         [](HintScene& s) { s.first->setActive(false); s.second->setActive(false); s.button->get<Button>()->setInteractable(false); }, nullptr},
        {"the step's end marker shown",
         [](HintScene& s) { s.first->setActive(false); s.second->setActive(false); s.done->setActive(true); }, nullptr},
    };
    for (const Case& c : cases) {
        HintScene s;
        c.change(s);
        s.w.frames(1);
        HintGesture g = s.h->current();
        // A case with no expected item ends here, which also keeps the null name from reaching
        // std::string below.
        if (!c.item) {
            EXPECT_FALSE(g) << c.what;
            continue;
        }
        ASSERT_TRUE(g) << c.what;
        EXPECT_EQ(g.item->name, c.item) << c.what;
        // The button's step is a tap and lists no targets, so its gesture must carry none.
        EXPECT_EQ(g.target, std::string(c.item) == "button" ? nullptr : s.target) << c.what;
    }
}

TEST(hint, TheHandWaitsForQuietHidesUnderAFingerAndSlidesFromItemToTarget) {
    HintScene s;
    s.first->localPosition = {-3, 0, 0};
    s.target->localPosition = {3, 0, 0};
    s.h->idle = 2;
    // With no fingertip offset the hand's position is the item's or target's own, so it can be
    // compared with -3 and 3 directly.
    s.h->fingertip = {0, 0};
    // Two seconds are 120 frames. The check comes at 119, and the next at 121, which leaves one
    // frame of room on either side of the limit.
    s.w.frames(119);
    EXPECT_FALSE(s.handObj->activeSelf()) << "quiet for less than the idle time";
    s.w.frames(2);
    ASSERT_TRUE(s.handObj->activeSelf());
    EXPECT_EQ(s.h->showing().item, s.first);
    EXPECT_NEAR(s.handObj->position().x, -3, 0.01) << "the gesture starts on the item";
    s.w.frames(30);
    EXPECT_GT(s.handObj->position().x, -3) << "on its way";
    EXPECT_LT(s.handObj->position().x, 3);
    // By now 95 frames, about 1.6 s, have passed since the hand was seen on the item.
    s.w.frames(65);
    EXPECT_NEAR(s.handObj->position().x, 3, 0.01) << "and ends on the target";

    s.w.input().touchBegin(0, {10, 10});
    s.w.frames(1);
    EXPECT_FALSE(s.handObj->activeSelf()) << "a finger down hides it";
    s.w.input().touchEnd(0, {10, 10});
    s.w.frames(119);
    EXPECT_FALSE(s.handObj->activeSelf()) << "the quiet time starts again after the touch";
    s.first->setActive(false);
    // This is the 120th frame after the release, about when the hand would be due. Hiding the
    // first item changes the step, so the hand stays away and another full wait is needed.
    s.w.frames(1);
    EXPECT_FALSE(s.handObj->activeSelf()) << "a step done is progress: the wait starts over";
    s.w.frames(120);
    EXPECT_EQ(s.h->showing().item, s.second);
}

TEST(hint, AStepWithSeveralItemsShowsThemInTurn) {
    HintScene s;
    s.h->idle = 0;
    // A single step with no drag flag and no targets, so turns are taken among its items and not
    // between steps.
    s.h->steps = {{false, {s.first, s.button, s.second}, {}, nullptr}};
    s.button->setActive(false);  // a hidden one is left out of the turns
    s.w.frames(2);
    ASSERT_TRUE(s.h->showing());
    EXPECT_EQ(s.h->showing().item, s.first);
    // 2.6 s are 156 frames, expected to bring exactly one change of turn. Two such waits lead from
    // the first item to the second and back, which shows the hidden button gets no turn of its
    // own.
    s.w.frames(int(2.6 * 60));
    EXPECT_EQ(s.h->showing().item, s.second);
    s.w.frames(int(2.6 * 60));
    EXPECT_EQ(s.h->showing().item, s.first);
}

TEST(hint, APieceGoesToThePlaceShowingItsPicture) {
    HintScene s;
    auto picture = [](Object* o, const char* sprite) { o->get<Image>()->sprite = Sprite{sprite}; };
    Object* apple = s.w.createObject("apple place");
    apple->add<Image>()->sprite = Sprite{"emoji:🍎"};
    apple->add<BoxCollider2D>();
    picture(s.first, "emoji:🐶");
    picture(s.second, "emoji:🍎");
    s.target->add<Image>()->sprite = Sprite{"emoji:🐶"};
    // The apple's place is listed first on purpose: a hint that took the first place shown would
    // send the dog there.
    HintStep match{true, {s.first, s.second}, {apple, s.target}, nullptr};
    match.matchPicture = true;
    s.h->steps = {match};
    s.w.frames(1);
    EXPECT_EQ(s.h->current().item, s.first);
    EXPECT_EQ(s.h->current().target, s.target) << "the dog goes past the apple's place to the dog's";
    // The apple's place is still shown, but its picture does not fit the dog, so the dog has no
    // gesture left and is passed over.
    s.target->setActive(false);
    s.w.frames(1);
    EXPECT_EQ(s.h->current().item, s.second) << "no place left for the dog: the apple is next";
    EXPECT_EQ(s.h->current().target, apple);
}
