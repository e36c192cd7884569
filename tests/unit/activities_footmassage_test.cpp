/*
 * Drives the foot massage by calling its collision and drag handlers directly, without physics or
 * a real pointer. Contacts raise a count, and the next drag move turns that count into a stage: a
 * picture, a pointer and, at three, the sequence that closes the popup and unlocks the bowl.
 * Contact and drag are therefore separate steps, and many checks depend on which came last.
 */
#include "activities/footMassage.h"
#include "activities_fixture.h"
#include "platform/physics.h"

using namespace tc;
using namespace tc::test;

namespace {

struct Massage : ActivityWorld {
    footMassage* m = nullptr;
    Object *f1, *f2, *f3, *pointer, *pointer1, *pointer2, *popUp, *footMassager, *done, *hand, *bowlUnlock;
    Object *massager, *point, *other;

    Massage() {
        popUp = make("popUp");
        f1 = make("f1", popUp, false);
        f2 = make("f2", popUp, false);
        // The third picture is visible from the start, so stage 1 has to hide it as well as show
        // f1.
        f3 = make("f3", popUp);
        pointer = with<Animator>("pointer", false, popUp);
        pointer1 = make("pointer1", popUp, false);
        pointer2 = make("pointer2", popUp, false);
        hand = make("hand", popUp);
        footMassager = with<Button>("footMassager", true);
        done = make("footMassagedone", nullptr, false);
        bowlUnlock = with<Button>("bowlUnlock", false);
        // The hint is the bowl's first child; the finished massage is expected to reveal it
        // through child(0).
        make("hint", bowlUnlock, false);
        point = make("point");
        // This object differs from the point in its name, the property that decides whether a
        // contact counts.
        other = make("heel");
        massager = make("massager", popUp);
        massager->setPosition(Vec3{1, 2, 0});
        make("behind", popUp);  // a later sibling, so moving to the end is visible
        m = attach<footMassage>(massager, [&](footMassage& c) {
            c.f1 = f1, c.f2 = f2, c.f3 = f3, c.pointer = pointer, c.pointer1 = pointer1, c.pointer2 = pointer2;
            c.popUp = popUp, c.footMassager = footMassager, c.footMassagedone = done, c.hand = hand;
            c.bowlUnlock = bowlUnlock;
        });
        frames(1);
    }
    void touch(Object* o) {
        Collision2D c;
        c.other = o;
        m->onCollisionEnter(c);
    }
    void drag(float x, float y) {
        PointerEvent e;
        // The depth of 5 is there to be dropped: the massager must end up at z = 0 whatever the
        // pointer reports.
        e.worldPosition = Vec3{x, y, 5};
        m->onDrag(e);
    }
    bool onTop() const { return massager->siblingIndex() == popUp->childCount() - 1; }
};

}  // namespace

TEST(FootMassage, RemembersWhereItStartedAndSnapsBackOnRelease) {
    Massage r;
    EXPECT_EQ(r.m->StartPosition, (Vec3{1, 2, 0}));
    r.drag(3, -1);
    EXPECT_EQ(r.massager->position(), (Vec3{3, -1, 0})) << "under the finger, at depth 0";
    EXPECT_FALSE(shown(r.hand));
    r.touch(r.point);
    r.m->onEndDrag(PointerEvent{});
    EXPECT_EQ(r.massager->position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(r.m->num, 1) << "the count survives the release";
}

TEST(FootMassage, OnlyObjectsNamedPointCountAndEveryContactCounts) {
    Massage r;
    r.touch(r.other);
    EXPECT_EQ(r.m->num, 0);
    r.touch(r.point);
    // A second contact with the same object counts again, although nothing marks the end of the
    // first.
    r.touch(r.point);
    EXPECT_EQ(r.m->num, 2);
    auto* trigger = r.point->add<BoxCollider2D>();
    r.m->onTriggerEnter(*trigger);
    EXPECT_EQ(r.m->num, 3);
}

// The stage shown follows the count at each drag move.
TEST(FootMassage, ThreeStagesThenThePopupCloses) {
    Massage r;
    r.touch(r.point);
    EXPECT_FALSE(shown(r.f1)) << "nothing changes until the next drag move";
    r.drag(0, 0);
    EXPECT_TRUE(shown(r.f1));
    EXPECT_FALSE(shown(r.f3));
    EXPECT_TRUE(isEnabled<Animator>(r.pointer));
    EXPECT_TRUE(r.onTop());

    // Stages 2 and 3: the new picture and pointer take over from the last ones.
    struct Stage {
        Object *picture, *lastPicture, *pointer, *lastPointer;
    };
    for (Stage st : {Stage{r.f2, r.f1, r.pointer1, r.pointer}, Stage{r.f3, r.f2, r.pointer2, r.pointer1}}) {
        SCOPED_TRACE(st.picture->name);
        // Each round adds one contact and one move, taking the count to 2 and then to 3. The move
        // of the second round also starts the closing sequence.
        r.touch(r.point);
        r.drag(0, 0);
        expectShown({{st.picture, true}, {st.lastPicture, false}, {st.lastPointer, false}, {st.pointer, true}});
    }
    // The picture stays for 59 frames after that move and goes in the 60th.
    r.frames(framesFor(1) - 1);
    EXPECT_TRUE(shown(r.f3));
    r.frames(1);
    EXPECT_FALSE(shown(r.f3));
    r.drag(0, 0);  // a later move while the count is 3 starts another copy, dropped with the popup
    // The popup closes another 60 frames on, 2 s after the move that reached stage 3. The copy
    // started by the extra move is then only halfway through.
    r.frames(framesFor(1) - 1);
    EXPECT_TRUE(shown(r.popUp));
    r.frames(1);
    EXPECT_FALSE(shown(r.popUp));
    EXPECT_TRUE(shown(r.done));
    EXPECT_FALSE(isEnabled<Button>(r.footMassager));
    EXPECT_TRUE(isEnabled<Button>(r.bowlUnlock));
    EXPECT_TRUE(shown(r.bowlUnlock->child(0)));
    // Three seconds give the second copy time to finish if it were still running; it would play
    // the close cue again.
    r.seconds(3);
    EXPECT_EQ(r.played("close"), 1) << "the massager went with the popup";
}

TEST(FootMassage, SkippedCountsNeverShowTheirStage) {
    struct Case {
        // The number includes the first contact, so the loop below starts at 1. With 3, the second
        // and third contacts arrive with no move between them, and the next move sees a count of 3
        // without having seen 2.
        int touches;
        bool f1, f2, f3;
    };
    // From 1 straight to 3: stage 2 never shows, so f1 stays.
    for (Case c : {Case{1, true, false, false}, Case{3, true, false, true}, Case{5, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.touches << " touches after stage 1");
        Massage r;
        r.touch(r.point);
        r.drag(0, 0);
        for (int i = 1; i < c.touches; ++i) r.touch(r.point);
        r.drag(0, 0);
        EXPECT_EQ(shown(r.f1), c.f1);
        EXPECT_EQ(shown(r.f2), c.f2);
        EXPECT_EQ(shown(r.f3), c.f3);
    }
}

TEST(FootMassage, AboveThreeMovesOnlyMoveAndHideTheHand) {
    Massage r;
    // The count is 4 before the first move, so no move ever sees a count from 1 to 3.
    for (int i = 0; i < 4; ++i) r.touch(r.point);
    r.hand->setActive(true);
    r.drag(2, 2);
    EXPECT_FALSE(shown(r.hand));
    EXPECT_EQ(r.massager->position(), (Vec3{2, 2, 0}));
    EXPECT_FALSE(shown(r.f1));
    EXPECT_FALSE(r.onTop());
    // This is longer than the 2 s the closing sequence needs, so the open popup shows that none
    // was started.
    r.seconds(3);
    EXPECT_TRUE(shown(r.popUp));
}
