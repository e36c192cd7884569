/*
 * Builds a small scene around a schoolTime component, calls its click methods directly and checks
 * which objects are shown and which components are enabled. The School constructor creates the
 * objects, hands them to the component and runs one frame before a test begins. The first test is
 * one chain of clicks, so later checks depend on what earlier clicks switched. The second builds a
 * fresh School per case and counts frames to time when next appears.
 */
#include "activities/schoolTime.h"
#include "activities_fixture.h"
#include "care/dragObjectHandler.h"

using namespace tc;
using namespace tc::test;

namespace {

struct School : ActivityWorld {
    schoolTime* s = nullptr;
    Object *bag, *uniform, *shoe, *babybtns, *baby, *lunchbox, *kitchenPopUp, *bagPopUp, *burgerPopUp, *burgerbtn;
    Object *openbag, *closebag, *pointer, *bookpointer, *closebagPointer, *next;
    Object* books[3];

    School() {
        bag = with<Button>("bag", false);
        // The Tween starts off, so the check after boxClick proves that the click turned it on.
        bag->add<Tween>()->setEnabled(false);
        uniform = make("uniform", nullptr, false);
        shoe = make("shoe", nullptr, false);
        babybtns = with<Animator>("babybtns", false);
        baby = with<Animator>("baby", false);
        lunchbox = make("lunchbox");
        kitchenPopUp = make("kitchenPopUp", nullptr, false);
        bagPopUp = make("bagPopUp", nullptr, false);
        burgerPopUp = make("burgerPopUp", nullptr, false);
        burgerbtn = make("burgerbtn");
        openbag = make("openbag", bagPopUp);
        closebag = with<Button>("closebag", true, bagPopUp, false);
        pointer = make("pointer", bagPopUp);
        bookpointer = make("bookpointer", bagPopUp, false);
        closebagPointer = with<Button>("closebagPointer", true, bagPopUp);
        // This is the only child added to closebagPointer here, so child(0) in the first test
        // means the hand.
        make("hand", closebagPointer);
        for (int i = 0; i < 3; ++i) books[i] = with<dragObjectHandler>("b" + std::to_string(i + 1), false, bagPopUp);
        next = make("next", nullptr, false);
        // The callback fills the component's object fields before the constructor runs the first
        // frame.
        s = attach<schoolTime>(make("schoolTime"), [&](schoolTime& c) {
            c.bag = bag, c.uniform = uniform, c.shoe = shoe, c.babybtns = babybtns, c.baby = baby;
            c.lunchbox = lunchbox, c.kitchenPopUp = kitchenPopUp, c.bagPopUp = bagPopUp;
            c.burgerPopUp = burgerPopUp, c.burgerbtn = burgerbtn, c.openbag = openbag, c.closebag = closebag;
            c.pointer = pointer, c.bookpointer = bookpointer, c.closebagPointer = closebagPointer;
            c.b1 = books[0], c.b2 = books[1], c.b3 = books[2], c.next = next;
        });
        frames(1);
    }
};

}  // namespace

TEST(SchoolTime, LunchAndBagStrands) {
    School r;
    r.s->boxClick();
    EXPECT_FALSE(shown(r.lunchbox));
    EXPECT_TRUE(isEnabled<Tween>(r.bag));
    EXPECT_TRUE(isEnabled<Button>(r.bag));
    EXPECT_TRUE(shown(r.kitchenPopUp));
    r.s->onClick();
    EXPECT_FALSE(shown(r.kitchenPopUp));
    r.s->burgerClick();
    EXPECT_TRUE(shown(r.burgerPopUp));
    EXPECT_FALSE(shown(r.burgerbtn));

    r.s->bagClick();
    EXPECT_FALSE(shown(r.bag));
    EXPECT_TRUE(shown(r.bagPopUp));
    r.s->openbagbtn();
    EXPECT_FALSE(shown(r.openbag));
    EXPECT_TRUE(shown(r.closebag));
    EXPECT_FALSE(isEnabled<Button>(r.closebagPointer));
    EXPECT_FALSE(shown(r.closebagPointer->child(0)));
    EXPECT_TRUE(shown(r.closebagPointer)) << "only its hand goes";
    r.s->closebagbtn();
    expectShown({{r.pointer, false}, {r.openbag, true}, {r.closebag, false}, {r.bookpointer, true}});
    for (auto* b : r.books) EXPECT_TRUE(isEnabled<dragObjectHandler>(b)) << b->name;

    // The second look's button was switched off and nothing brings it back.
    r.s->openbagbtn();
    EXPECT_TRUE(shown(r.closebag));
    EXPECT_FALSE(isEnabled<Button>(r.closebag));
}

TEST(SchoolTime, DressedBabyShowsTheWayOnSixSecondsLater) {
    struct Case {
        bool uniform, shoe, starts;
    };
    // One garment alone must start nothing; only the case with both does.
    for (Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "uniform " << c.uniform << " shoe " << c.shoe);
        School r;
        if (c.uniform) r.s->dressbtn();
        if (c.shoe) r.s->shoebtn();
        EXPECT_EQ(shown(r.uniform), c.uniform);
        EXPECT_EQ(shown(r.shoe), c.shoe);
        // Both clicks come before this frame, which gives the component its chance to react to the
        // finished outfit.
        r.frames(1);
        EXPECT_EQ(isEnabled<Animator>(r.baby), c.starts);
        EXPECT_EQ(isEnabled<Animator>(r.babybtns), c.starts);
        // The wait counts from the frame above. With N = framesFor(6), next is still hidden after
        // N - 1 further frames and shown after the Nth.
        r.frames(framesFor(6) - 1);
        EXPECT_FALSE(shown(r.next));
        r.frames(1);
        EXPECT_EQ(shown(r.next), c.starts);
        // Ten more seconds confirm that a half-dressed baby does not bring next late, and that
        // next stays once shown.
        r.seconds(10);
        EXPECT_EQ(shown(r.next), c.starts);
    }
}
