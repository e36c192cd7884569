/*
 * Checks what a care item does when it is picked up and let go, mostly through tables of names and
 * tags. Each case makes a new item, calls onBeginDrag and onEndDrag directly and compares scale,
 * position, sounds and face slots with the row. No pointer or physics takes part, so a contact is
 * either set by hand through Collision or replaced by a direct call to runDropRules. Cases in one
 * test share the scene, so each puts the face back or hides its item before the next begins.
 */
#include "care_fixture.h"

using namespace care_test;

namespace {

// One item by name and tag, with what a drag must leave behind. Name and tag are matched
// separately, so a row can be hit by either, by both or by none.
struct ScaleCase {
    const char* name;
    const char* tag;
    float pickScale;  // after drag begin
    int pickSounds;
    float releaseScale;  // after drag end
    // False means that the item stays where it was dropped.
    bool backToAnchor;
};

// The test starts each item at scale 0.9, which no rule here sets, so 0.9 in a row means that the
// scale was left alone. For "cutter" with tag "scissor", the tag gives 1.3 on pick-up, but no
// release rule matches the name, so 1.3 stays and the item does not go back.
const ScaleCase kScaleCases[] = {
    {"waterbottle", "Untagged", 1.3f, 1, 1.1f, true},  // by name, released at 1.1
    {"toy", "Untagged", 0.8f, 1, 1.0f, true},          // by name, released at 1
    {"burger", "food", 0.7f, 1, 0.7f, true},           // by tag, same scale both ways
    {"fruit", "mango", 0.8f, 1, 0.8f, true},
    {"glass", "juiceglass", 1.0f, 1, 1.0f, true},
    {"slice", "tomato", 1.3f, 1, 1.0f, true},
    {"tablet", "pill", 0.5f, 1, 1.1f, true},
    {"hose", "shower", 1.0f, 0, 1.0f, true},     // the one row without the picked sound
    {"knife", "knife", 1.3f, 2, 1.1f, true},      // name row and tag row both apply
    {"spoon", "spoon", 1.0f, 2, 1.0f, true},      // the later row's scale stays
    {"cutter", "scissor", 1.3f, 1, 1.3f, false},  // tag on pick-up, name on release
    {"ball", "Untagged", 0.9f, 0, 0.9f, false},   // no row at all
};

}  // namespace

TEST_F(CareScene, PickUpAndReleaseScalesByRowKind) {
    for (const auto& c : kScaleCases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.tag);
        dragObjectHandler* d = item(c.name, c.tag);
        Object& o = d->object();
        o.localScale = {0.9f, 0.9f, 0.9f};
        o.setAnchoredPosition({40, -20});
        // Earlier rows have already played the sound in this scene, so only the increase belongs
        // to this item. The knife row needs 2, one for its name and one for its tag.
        int before = playedCount("pick");
        d->onBeginDrag(PointerEvent{});
        EXPECT_FLOAT_EQ(o.localScale.x, c.pickScale);
        // Different axes are read at pick-up and release, which shows that the scale is set on all
        // three and not on x alone.
        EXPECT_FLOAT_EQ(o.localScale.z, c.pickScale);
        EXPECT_EQ(playedCount("pick") - before, c.pickSounds);
        o.setAnchoredPosition({300, 200});  // dropped elsewhere
        d->onEndDrag(PointerEvent{});
        EXPECT_FLOAT_EQ(o.localScale.y, c.releaseScale);
        Vec2 expected = c.backToAnchor ? Vec2{40, -20} : Vec2{300, 200};
        EXPECT_EQ(o.anchoredPosition(), expected);
        // Puts the finished item out of play, as the next one starts at the same place.
        o.setActive(false);
    }
}

TEST_F(CareScene, ScissorByNameIsScaledBackOnlyOnReleaseToItsFirstAnchor) {
    dragObjectHandler* d = item("scissor", "Untagged");
    Object& o = d->object();
    // Away from the origin, so that the jump back to an anchor still at zero can be seen.
    o.setAnchoredPosition({50, 50});
    d->onBeginDrag(PointerEvent{});
    EXPECT_FLOAT_EQ(o.localScale.x, 1.0f) << "the tag, not the name, is compared on pick-up";
    EXPECT_EQ(playedCount("pick"), 0);
    d->onEndDrag(PointerEvent{});
    EXPECT_EQ(o.anchoredPosition(), (Vec2{0, 0})) << "no anchor was ever stored";
}

// Two drags from different places. If the anchor were kept from the first drag, the item would
// return to {10, 10} instead of {70, 80}.
TEST_F(CareScene, AnchorIsTakenAtEveryDragBegin) {
    dragObjectHandler* d = item("b1");
    Object& o = d->object();
    o.setAnchoredPosition({10, 10});
    d->onBeginDrag(PointerEvent{});
    d->onEndDrag(PointerEvent{});
    o.setAnchoredPosition({70, 80});
    d->onBeginDrag(PointerEvent{});
    o.setAnchoredPosition({0, 300});
    d->onEndDrag(PointerEvent{});
    EXPECT_EQ(o.anchoredPosition(), (Vec2{70, 80}));
    EXPECT_EQ(d->anchorPos, (Vec2{70, 80}));
}

namespace {

// Slots missing from a list are not checked, so an empty afterRelease says nothing about the face
// after the release.
struct ExtrasCase {
    const char* name;
    const char* tag;
    std::vector<SlotState> afterPickUp;
    std::vector<SlotState> afterRelease;
};

}  // namespace

// The face starts with lips and hand shown, everything else hidden.
TEST_F(CareScene, PickUpAndReleaseExtrasOnTheSlots) {
    // Release lists give the final state, not only changes. "food" keeps eatinglips on and lips
    // off after release, while "pill" swaps them back.
    const ExtrasCase cases[] = {
        {"tablet", "pill", {{Slot::Eating, true}, {Slot::Lips, false}, {Slot::Hand, false}},
         {{Slot::Eating, false}, {Slot::Lips, true}}},
        {"patty", "burger", {{Slot::Eating, true}, {Slot::Lips, false}, {Slot::Hand, false}},
         {{Slot::Eating, false}, {Slot::Lips, true}}},
        {"bite", "food", {{Slot::Eating, true}, {Slot::Lips, false}}, {{Slot::Eating, true}, {Slot::Lips, false}}},
        {"needle", "injection", {{Slot::Round, true}, {Slot::Lips, false}, {Slot::Hand, false}}, {{Slot::Round, true}}},
        {"mask", "oxygen", {{Slot::Round, false}, {Slot::Lips, true}, {Slot::Hand, false}}, {}},
        {"stick", "thermometer", {{Slot::Round, true}, {Slot::Lips, false}, {Slot::Hand, false}}, {}},
        {"turtle", "Untagged", {{Slot::Lips, true}, {Slot::Hand, false}}, {{Slot::Lips, false}}},
        {"duck", "Untagged", {{Slot::Lips, true}, {Slot::Hand, true}}, {{Slot::Lips, false}}},
        {"stethoscop", "Untagged", {{Slot::Lips, true}, {Slot::Eating, false}, {Slot::Hand, false}}, {}},
        {"knife", "Untagged", {{Slot::Eating, true}, {Slot::Hand, true}}, {}},
        {"waterbottle", "Untagged", {{Slot::Lips, true}}, {{Slot::Lips, false}}},
        {"teady", "Untagged", {{Slot::Hand, false}, {Slot::Stars, false}}, {}},
        {"box", "Untagged", {{Slot::Hand, false}, {Slot::Lips, true}}, {}},
        {"cloth", "cloth3", {{Slot::Hand, true}, {Slot::Lips, true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.tag);
        setFace(true, false, false, true, false);
        // The stars are normally hidden. They are shown here so that the false in the "teady" row
        // can only come from the pick-up.
        face.starParticles->setActive(true);
        dragObjectHandler* d = item(c.name, c.tag);
        d->onBeginDrag(PointerEvent{});
        // Has to be read before the release, which may undo it: for the tablet eatinglips goes on
        // here and off again below.
        for (auto& s : c.afterPickUp) EXPECT_EQ(slot(s.slot)->activeSelf(), s.active) << "pick-up: " << slotName(s.slot);
        d->onEndDrag(PointerEvent{});
        for (auto& s : c.afterRelease) EXPECT_EQ(slot(s.slot)->activeSelf(), s.active) << "release: " << slotName(s.slot);
        d->object().setActive(false);
    }
}

// One block for each effect that reaches beyond the slots' active state. The blocks share one
// face, so a block that depends on a slot sets it first.
TEST_F(CareScene, PickUpExtrasOnTheItemAndItsParts) {
    // The spoon leaves the hand active but stills and hides it.
    face.hand->get<Animator>()->setEnabled(true);
    item("ladle", "spoon")->onBeginDrag(PointerEvent{});
    EXPECT_TRUE(face.hand->activeSelf());
    EXPECT_FALSE(imageOn(face.hand));
    // The animator was switched on above because slots start with it off, and the check would
    // otherwise pass without any effect.
    EXPECT_FALSE(animatorOn(face.hand));

    // The towel shows its child's picture while carried.
    dragObjectHandler* towel = item("cloth", "towel");
    // The child is active with its picture off, so it is the picture, not the object, that the
    // towel must switch.
    addChildren(&towel->object(), 1, true, false);
    towel->onBeginDrag(PointerEvent{});
    EXPECT_TRUE(imageOn(towel->object().child(0)));
    EXPECT_FALSE(imageOn(&towel->object()));
    towel->onEndDrag(PointerEvent{});
    EXPECT_FALSE(imageOn(towel->object().child(0)));
    EXPECT_TRUE(imageOn(&towel->object()));

    // A towel that dried a spot is put away out of sight on release; the drying it started runs on.
    dragObjectHandler* used = item("cloth2", "towel");
    addChildren(&used->object(), 2);
    // Makes sure that the slot is hidden, so seeing it at the end proves that the drying went on.
    face.injection->setActive(false);
    used->onBeginDrag(PointerEvent{});
    used->runDropRules(*target("drop", "bubble"));
    used->onEndDrag(PointerEvent{});
    // The towel must stay active, because deactivating an item ends its sequences. It is put away
    // by switching off its pictures, collider and drag handling instead, and the run outlives
    // that.
    EXPECT_TRUE(used->object().activeSelf());
    EXPECT_FALSE(imageOn(&used->object()));
    for (auto& ch : used->object().children()) EXPECT_FALSE(imageOn(ch.get()));
    EXPECT_FALSE(colliderOn(&used->object()));
    EXPECT_FALSE(dragOn(&used->object()));
    // 246 frames, a little past the moment when the drying shows the injection slot.
    seconds(4.1);
    EXPECT_TRUE(face.injection->activeSelf());

    // The juice glass keeps its contents at their own size.
    dragObjectHandler* glass = item("glass", "juiceglass");
    addChildren(&glass->object(), 3);
    // Any size other than 1 would do; it makes the reset on pick-up visible.
    for (auto& ch : glass->object().children()) ch->localScale = {2, 2, 2};
    glass->onBeginDrag(PointerEvent{});
    for (auto& ch : glass->object().children()) EXPECT_FLOAT_EQ(ch->localScale.x, 1);

    // The water jug hides its child 0.
    dragObjectHandler* jug = item("jug1", "waterJug");
    addChildren(&jug->object(), 1);
    jug->onBeginDrag(PointerEvent{});
    EXPECT_FALSE(jug->object().child(0)->activeSelf());

    // The teddy switches off the button in its lips slot.
    face.lips->add<Button>();
    item("teady")->onBeginDrag(PointerEvent{});
    EXPECT_FALSE(face.lips->get<Button>()->enabled());

    // The bottle stops its tween while carried.
    dragObjectHandler* bottle = item("waterbottle");
    bottle->object().add<Tween>();
    bottle->onBeginDrag(PointerEvent{});
    EXPECT_FALSE(bottle->object().get<Tween>()->enabled());
    bottle->onEndDrag(PointerEvent{});
    EXPECT_TRUE(bottle->object().get<Tween>()->enabled());
}

TEST_F(CareScene, WaterFallPlaysWhileConnectItemsKnifeAndShowerAreCarried) {
    for (const char* name : {"appleConnect", "strawberryConnect", "knife"}) {
        SCOPED_TRACE(name);
        dragObjectHandler* d = item(name);
        d->waterFall = w.createObject(std::string(name) + " fx")->add<ParticleSystem>();
        // Stopped first, so the emission seen next was started by the pick-up.
        d->waterFall->stop();
        d->onBeginDrag(PointerEvent{});
        EXPECT_TRUE(d->waterFall->isEmitting());
        d->onEndDrag(PointerEvent{});
        EXPECT_FALSE(d->waterFall->isEmitting());
    }
}

namespace {

// A release whose outcome depends on whether the tool touched something while it was carried. The
// last two fields are the state of the item's holder and of its own handler.
struct ConditionalRelease {
    const char* tag;
    bool collision;
    std::vector<SlotState> afterRelease;
    bool parentActive;
    bool dragHandling;
};

}  // namespace

TEST_F(CareScene, SoapShowerAndForkReleaseDependOnCollision) {
    const ConditionalRelease cases[] = {
        {"soap", false, {{Slot::Injection, false}, {Slot::Round, true}, {Slot::Lips, true}, {Slot::Eating, false}}, true, true},
        {"soap", true, {{Slot::Injection, true}, {Slot::Round, false}, {Slot::Lips, false}, {Slot::Eating, true}}, true, true},
        {"shower", false, {{Slot::Round, true}, {Slot::Hand, false}}, true, true},
        {"shower", true, {{Slot::Round, false}, {Slot::Hand, true}}, true, true},
        {"fork", false, {{Slot::Eating, false}, {Slot::Lips, true}}, true, true},
        {"fork", true, {{Slot::Eating, false}, {Slot::Lips, true}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.collision ? " after a contact" : " without one"));
        Object* holder = w.createObject("holder", canvas);
        dragObjectHandler* d = item("tool", c.tag, holder);
        // Stands for a contact; the release reads the flag, and picking up the tool does not clear
        // it.
        d->Collision = c.collision;
        d->onBeginDrag(PointerEvent{});
        // What the face looks like while the tool is over the baby.
        setFace(true, false, true, false, false);
        // The face was set after the pick-up because the pick-up changes slots too. From lips and
        // roundlips on, a soap release without contact leaves both as they are; with contact it
        // turns them off and shows eatinglips and injection.
        d->onEndDrag(PointerEvent{});
        for (auto& s : c.afterRelease) EXPECT_EQ(slot(s.slot)->activeSelf(), s.active) << slotName(s.slot);
        // Only the fork after a contact takes its whole holder away and ends its own drag
        // handling.
        EXPECT_EQ(holder->activeSelf(), c.parentActive);
        EXPECT_EQ(d->enabled(), c.dragHandling);
        holder->setActive(false);
    }
}

TEST_F(CareScene, ShowerLoopRunsOnlyWhileTheShowerIsCarried) {
    dragObjectHandler* d = item("hose", "shower");
    d->onBeginDrag(PointerEvent{});
    EXPECT_TRUE(sound->shower->isPlaying());
    // Starting the loop counts as one play, and holding the shower adds no picked sound.
    EXPECT_EQ(playedCount("shower"), 1);
    EXPECT_EQ(playedCount("pick"), 0);
    d->onEndDrag(PointerEvent{});
    EXPECT_FALSE(sound->shower->isPlaying());
}

TEST_F(CareScene, MissingSlotSkipsTheStepWithOneLine) {
    dragObjectHandler* d = item("tablet", "pill");
    // Clears the pointer on this item only. The pill's pick-up normally hides the hand, so this is
    // the step that has to be skipped.
    d->hand = nullptr;
    d->onBeginDrag(PointerEvent{});
    EXPECT_TRUE(face.eatinglips->activeSelf()) << "the other steps still run";
    EXPECT_FALSE(face.lips->activeSelf());
    int lines = 0;
    for (auto& l : log::lines())
        if (l.text.find("no hand") != std::string::npos) ++lines;
    // Exactly one line: the gap is reported, but not repeated.
    EXPECT_EQ(lines, 1);
}
