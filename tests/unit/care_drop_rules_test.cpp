/*
 * Checks what changes when a care item meets a target: objects, images, colliders, animators, face
 * pictures and sounds. Two tests go through Finger, which sets the pointer input and steps the
 * world so that the contact comes from movement; most others call runDropRules on the item
 * directly, with the target as argument. Two tables list expected results for many rules, one for
 * item, target and sound, the other for the face. The face is shared by the cases of a test, so
 * loops that check it set it up again for each case.
 */
#include "care_fixture.h"
#include <set>

#include "care/drop_rules.h"
#include "care/item_table.h"

using namespace care_test;

// Presses on an object's centre and moves the pointer by (dx, dy) screen pixels over `steps` frames.
struct Finger {
    World& w;
    // The last pointer position in screen pixels. Releasing does not change it, and callers build
    // their next point from it.
    Vec2 at;
    // Converts the object's world position to screen pixels, because the pointer input is in
    // pixels, then runs one frame of 1/60 s so that the world sees the press.
    void down(const Object& o) {
        Vec3 s = w.mainCamera()->worldToScreen(o.position());
        at = {s.x, s.y};
        w.input().pointerPosition = at;
        w.input().pointerDown = true;
        w.step(1.0 / 60.0);
    }
    // Takes an absolute screen point, not an offset. A caller that wants a relative move adds to
    // f.at itself, as in f.at.x + 40. Each call is one frame, so a long path needs several calls.
    void moveTo(Vec2 p) {
        at = p;
        w.input().pointerPosition = p;
        w.step(1.0 / 60.0);
    }
    // The pointer stays where it was; only the button state changes, and one frame runs so that
    // the release is noticed.
    void up() {
        w.input().pointerDown = false;
        w.step(1.0 / 60.0);
    }
};

TEST_F(CareScene, PillOnTheMouthFromPickUpToTheNextTool) {
    Object* baby = w.createObject("baby", canvas);
    // The animator starts off so that the later check can only pass if the drop turned it on. The
    // tray lies between baby and pill, which makes baby the pill's grandparent.
    baby->add<Animator>()->setEnabled(false);
    Object* tray = w.createObject("tray", baby);
    dragObjectHandler* pill = item("pill", "pill", tray);
    pill->object().setAnchoredPosition({-200, 0});
    Object* mouth = target("mouth", "mouth");
    mouth->setAnchoredPosition({200, 100});
    mouth->get<BoxCollider2D>()->isTrigger = true;  // a trigger contact; the plate test has a solid one
    // Starts with just lips and hand shown. The pick-up then has to flip three pictures:
    // eatinglips on, lips off and hand off.
    setFace(true, false, false, true, false);

    Finger f{w, {}};
    f.down(pill->object());
    f.moveTo({f.at.x + 40, f.at.y + 30});
    // (1) pick-up row "pill"
    EXPECT_FLOAT_EQ(pill->object().localScale.x, 0.5f);
    // The pill has already moved with the finger, yet anchorPos still holds the place it was
    // picked up from.
    EXPECT_EQ(pill->anchorPos, (Vec2{-200, 0}));
    EXPECT_TRUE(face.eatinglips->activeSelf());
    EXPECT_FALSE(face.lips->activeSelf());
    EXPECT_FALSE(face.hand->activeSelf());
    EXPECT_EQ(playedCount("pick"), 1);
    // (2) the item sits under the finger, at z = 0 although the camera is at z = -10
    Vec3 under = w.mainCamera()->screenToWorld({f.at.x, f.at.y, 0});
    EXPECT_NEAR(pill->object().position().x, under.x, 1e-4);
    EXPECT_NEAR(pill->object().position().y, under.y, 1e-4);
    EXPECT_FLOAT_EQ(pill->object().position().z, 0);
    // (3) the pill is carried onto the mouth; the contact runs the rules
    Vec3 m = w.mainCamera()->worldToScreen(mouth->position());
    f.moveTo({m.x, m.y});
    // A second move of two pixels gives the world one more frame with the pointer still over the
    // mouth.
    f.moveTo({m.x + 2, m.y});
    EXPECT_FALSE(pill->object().activeSelf());
    EXPECT_FALSE(face.eatinglips->activeSelf());
    EXPECT_TRUE(face.lips->activeSelf());
    EXPECT_TRUE(face.injection->activeSelf());
    EXPECT_TRUE(animatorOn(baby)) << "the pill's grandparent animates";
    // No drag end reaches the inactive pill: it keeps its pick-up scale and place.
    Vec3 dropped = pill->object().position();
    EXPECT_NEAR(dropped.x, mouth->position().x, 0.1);
    // Moving on by 100 pixels and releasing must leave the pill where it was dropped, which shows
    // that it no longer follows the finger.
    f.moveTo({f.at.x + 100, f.at.y});
    f.up();
    EXPECT_FLOAT_EQ(pill->object().localScale.x, 0.5f);
    EXPECT_EQ(pill->object().position(), dropped);
}

TEST_F(CareScene, HiddenItemGetsNoReleaseButKeepsItsSequence) {
    dragObjectHandler* mask = item("mask", "oxygen");
    mask->object().setAnchoredPosition({-300, -200});
    Object* tank = target("tank", "oxygen");
    Finger f{w, {}};
    f.down(mask->object());
    f.moveTo({f.at.x + 50, f.at.y});
    // The rules are called in the middle of a drag, without moving the mask to the tank, so that
    // the release that follows meets an item already hidden.
    mask->runDropRules(*tank);
    // Here hiding means that image, collider and handler are off while the object itself is not
    // deactivated. That difference matters for the delayed step at the end of this test, since a
    // sequence cannot start on an inactive item.
    EXPECT_FALSE(imageOn(&mask->object()));
    EXPECT_FALSE(colliderOn(&mask->object()));
    EXPECT_FALSE(mask->enabled());
    EXPECT_TRUE(imageOn(tank));
    EXPECT_TRUE(animatorOn(tank));
    f.up();
    EXPECT_FLOAT_EQ(mask->object().localScale.x, 1.3f) << "no release steps after Hide item";
    // The mask was moved 50 pixels from its start and must not have been put back there by the
    // release.
    EXPECT_NE(mask->object().anchoredPosition(), (Vec2{-300, -200}));
    seconds(4);
    EXPECT_TRUE(face.injection->activeSelf()) << "wait still runs on the hidden item";
}

namespace {

// One row per fruit. bowlChild is the index of the bowl picture that the fruit turns on, and
// chewing says whether eatinglips is shown once the cut fruit lands in the bowl.
struct Fruit {
    const char* tag;
    int bowlChild;
    bool chewing;
};

}  // namespace

TEST_F(CareScene, FruitChainPlateKnifeBowl) {
    const Fruit fruits[] = {{"strawberry1", 0, true}, {"cherry", 1, true}, {"blueberry", 2, false}};
    // The bowl is made once, outside the loop, so its pictures add up from fruit to fruit. The
    // order of the rows therefore matters to the checks below.
    Object* bowl = target("bowl", "bowl");
    addChildren(bowl, 3, false);
    for (const auto& fr : fruits) {
        SCOPED_TRACE(fr.tag);
        setFace(false, false, false, true, false);
        dragObjectHandler* fruit = item("fruit", fr.tag);
        Object* plate = target("plate", fr.tag);
        // The plate's five pictures exist but have their images off. The fruit turns on the first
        // three, and the knife brings on the other two.
        addChildren(plate, 5, true, false);
        auto* plateDrag = plate->add<dragObjectHandler>();
        wire(*plateDrag, face);
        // The plate cannot be dragged until the knife has been used, so its handler starts
        // disabled and the knife step is checked for enabling it.
        plateDrag->setEnabled(false);

        fruit->runDropRules(*plate);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(imageOn(plate->child(i)), i < 3) << "plate child " << i;
        EXPECT_TRUE(face.lips->activeSelf());
        EXPECT_FALSE(fruit->object().activeSelf()) << "the fruit is used up on the board";
        EXPECT_EQ(playedCount("placed"), 1);

        dragObjectHandler* knife = item("cutter", "knife");
        knife->runDropRules(*plate);
        EXPECT_FALSE(knife->object().activeSelf());
        EXPECT_TRUE(animatorOn(plate));
        EXPECT_TRUE(plateDrag->enabled()) << "the cut fruit can be carried now";
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(imageOn(plate->child(i))) << "plate child " << i;

        // The fruit already brought the lips back. Hiding them again makes the later check prove
        // that the drop into the bowl shows them too.
        face.lips->setActive(false);
        plateDrag->runDropRules(*bowl);
        EXPECT_FALSE(plate->activeSelf());
        // Earlier fruits leave their child on, hence the comparison with <=. After the cherry,
        // with bowlChild 1, children 0 and 1 are active and child 2 is not.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bowl->child(i)->activeSelf(), i <= fr.bowlChild) << "bowl child " << i;
        EXPECT_TRUE(face.lips->activeSelf());
        EXPECT_EQ(face.eatinglips->activeSelf(), fr.chewing);
        // One sound each for fruit on plate, knife on plate and plate on bowl. The list is cleared
        // next, so every fruit counts from zero.
        EXPECT_EQ(playedCount("placed"), 3);
        w.audio().played.clear();
        fruit->object().setActive(false);
    }
}

namespace {

// Which rule a case runs, and the item and target that meet for it.
struct RuleContact {
    // Labels the case in failure messages and picks out the one case with two sounds. It is not
    // passed to runDropRules, so the names and tags below decide which rule really runs; when
    // changing them, check that they still lead to this number.
    int rule;
    const char* targetName;
    const char* targetTag;
    const char* itemName;
    const char* itemTag;
};

// What one contact leaves behind, for rules whose effects are on the item and the target.
struct Outcome : RuleContact {
    // Activity and image are separate results. Rule 18 leaves the item active and deactivates the
    // target, while rule 1 deactivates the item and leaves the target active with its image off.
    bool itemActive;
    bool targetActive;
    bool targetImage;
    bool targetAnimator;
    const char* sound;  // "" when none
    // Position i in the string stands for child i, so "1100" means that children 0 and 1 are
    // active and 2 and 3 are not. Both strings need exactly four characters, because the test
    // builds four and compares the whole text.
    const char* childrenActive;  // target's children 0..3, '1' active
    const char* childrenImages;  // target's children 0..3, '1' image on
};

// Reading one row: for rule 16 the jug1 item is gone, the jar is still active with image and
// animator on, nothing is played, and only child 0 is active. Rule 44 shows why children have two
// columns: their images go on while the children themselves stay inactive.
const Outcome kOutcomes[] = {
    {1, "mouth", "lips", "bite", "food", false, true, false, false, "placed", "0000", "0000"},
    {13, "jar", "mango", "slice", "mango", false, true, true, true, "placed", "0000", "0000"},
    {15, "jar", "pine apple", "slice", "pine apple", false, true, true, true, "placed", "0000", "0000"},
    {16, "jar", "waterJug", "jug1", "waterJug", false, true, true, true, "", "1000", "0000"},
    {17, "bin", "dustbin", "crumb", "dirt", false, true, false, false, "trash", "0000", "0000"},
    {18, "pile", "dust", "duster", "dustCleaner", true, false, false, false, "placed", "0000", "0000"},
    {28, "cup", "medicine", "syrup", "medicine", false, true, true, false, "", "1000", "0000"},
    {33, "bowl", "spoon", "ladle", "spoon", false, true, true, false, "placed", "0000", "0000"},
    {35, "plate", "tomato", "slice", "tomato", false, true, true, false, "placed", "0000", "0000"},
    {36, "plate", "salad", "leaf", "salad", false, true, true, false, "placed", "0000", "0000"},
    {38, "mouth", "lips", "patty", "burger", false, true, false, true, "", "1111", "0000"},
    {39, "smear", "napkin", "tissue", "napkin", true, false, false, false, "", "0000", "0000"},
    {40, "stand", "drip", "bag", "drip", false, true, true, true, "drip", "1100", "0000"},
    {42, "chest", "stethoscop", "scope", "stethoscop", false, true, true, true, "placed", "1000", "0000"},
    {44, "hair", "shampoo", "bottle", "shampoo", false, true, false, true, "", "0000", "1111"},
    {50, "knee", "bandage", "strip", "bandage", true, true, true, false, "placed", "1000", "0000"},
    {52, "bottle", "milklid", "lid", "milklid", false, true, true, false, "", "0000", "0000"},
    {53, "spoon Collision", "Untagged", "spoon", "Untagged", false, true, true, true, "", "0000", "0000"},
    {54, "water Collision", "Untagged", "jug", "Untagged", false, true, true, true, "", "1000", "0000"},
    {55, "lidCollision", "Untagged", "lidfeeder", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {57, "pointer", "Untagged", "feeder", "Untagged", false, true, false, true, "", "1100", "0000"},
    {60, "turtle", "Untagged", "turtle", "Untagged", false, true, true, false, "", "1000", "0000"},
    {62, "teadybear", "Untagged", "teadybear", "Untagged", false, true, true, false, "", "1000", "0000"},
    {68, "playingtoy", "Untagged", "toy", "Untagged", true, true, true, true, "placed", "0000", "0000"},
    {78, "rapper", "Untagged", "scissor", "Untagged", false, true, false, true, "placed", "1110", "0000"},
    {80, "lunchburger", "Untagged", "readyburger", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {81, "waterbottle", "Untagged", "waterbottle", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {82, "b1", "Untagged", "b1", "Untagged", false, true, true, true, "", "0000", "0000"},
    {84, "b3", "Untagged", "b3", "Untagged", false, true, true, true, "", "0000", "0000"},
    {85, "chair", "Untagged", "chair", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {87, "1", "Untagged", "1", "Untagged", false, true, true, true, "trash", "0000", "0000"},
    {90, "4", "Untagged", "4", "Untagged", false, true, true, true, "trash", "0000", "0000"},
    {91, "drawline1", "Untagged", "appleConnect", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {95, "drawline5", "Untagged", "strawberryConnect", "Untagged", false, true, true, false, "placed", "0000", "0000"},
    {102, "fire", "Untagged", "matchStick", "Untagged", false, true, true, false, "", "0000", "0000"},
};

}  // namespace

TEST_F(CareScene, RuleOutcomesOnItemTargetAndSound) {
    for (const auto& c : kOutcomes) {
        SCOPED_TRACE("rule " + std::to_string(c.rule));
        auto [holder, t, d] = meet(c.targetName, c.targetTag, c.itemName, c.itemTag, true);
        // Sounds of earlier cases would otherwise stay in the list, which is compared as a whole
        // below.
        w.audio().played.clear();
        d->runDropRules(*t);
        EXPECT_EQ(d->object().activeSelf(), c.itemActive);
        EXPECT_EQ(t->activeSelf(), c.targetActive);
        EXPECT_EQ(imageOn(t), c.targetImage);
        EXPECT_EQ(animatorOn(t), c.targetAnimator);
        std::vector<std::string> sounds;
        if (*c.sound) sounds.push_back(c.sound);
        // The table has room for one sound, but rule 40 plays two, so the expected list is
        // replaced here. The order counts: placed comes before drip.
        if (c.rule == 40) sounds = {"placed", "drip"};
        EXPECT_EQ(w.audio().played, sounds);
        std::string active, images;
        for (int i = 0; i < 4; ++i) {
            active += t->child(i)->activeSelf() ? '1' : '0';
            images += imageOn(t->child(i)) ? '1' : '0';
        }
        EXPECT_EQ(active, c.childrenActive);
        EXPECT_EQ(images, c.childrenImages);
        // The pair is switched off, not destroyed, so objects of earlier cases remain in the world
        // while later cases run.
        holder->setActive(false);
    }
}

namespace {

// Only the slots listed in after are checked. A rule that changes some other slot still passes, so
// add a slot to after when its state matters.
struct SlotOutcome : RuleContact {
    std::vector<SlotState> before;  // on top of lips and hand shown, the rest hidden
    std::vector<SlotState> after;
};

}  // namespace

TEST_F(CareScene, RuleOutcomesOnTheFace) {
    constexpr Slot L = Slot::Lips, E = Slot::Eating, R = Slot::Round, H = Slot::Hand, I = Slot::Injection, S = Slot::Stars;
    // Slots are usually set to the opposite of the expected result, so that an effect can be seen.
    // Rule 102 hides the hand first because the rule shows it; rule 80 needs no setup because the
    // hand starts shown and ends hidden. For rule 11, lips go from off to on and eating from on to
    // off, while round and injection come on from the hidden start.
    const SlotOutcome cases[] = {
        {1, "mouth", "lips", "bite", "food", {{E, true}}, {{L, true}, {E, false}}},
        {4, "bowl", "bowl", "berry", "strawberry1", {{L, false}}, {{L, true}, {E, true}}},
        {11, "mouth", "lips", "fork1", "fork", {{L, false}, {E, true}}, {{L, true}, {R, true}, {I, true}, {E, false}}},
        {12, "mouth", "mouth", "glass", "juiceglass", {}, {{L, false}, {R, true}}},
        {29, "mouth", "mouth", "tablet", "pill", {{L, false}, {E, true}}, {{L, true}, {E, false}, {I, true}}},
        {30, "arm", "injection", "needle", "injection", {}, {{I, true}}},
        {32, "tank", "oxygen", "mask", "oxygen", {}, {{L, false}, {E, true}}},
        {34, "arm", "bpChecker", "cuff", "bpChecker", {{L, false}, {R, true}}, {{L, true}, {R, false}}},
        {43, "tank", "oxygen1", "mask", "oxygen1", {{L, false}}, {{L, true}}},
        {44, "hair", "shampoo", "bottle", "shampoo", {}, {{L, false}, {E, true}}},
        {47, "foam", "bubble", "hose", "shower", {{L, false}, {E, true}}, {{L, true}, {E, false}}},
        {48, "bed", "baby1", "baby", "baby1", {{L, false}, {R, true}}, {{L, true}, {E, true}, {R, false}}},
        {51, "bed", "blanket", "sheet", "blanket", {}, {{I, true}}},
        {53, "spoon Collision", "Untagged", "spoon", "Untagged", {}, {{L, false}}},
        {55, "lidCollision", "Untagged", "lidfeeder", "Untagged", {{L, false}}, {{L, true}}},
        {58, "mouth", "lips", "pointer", "Untagged", {}, {{L, false}, {E, true}}},
        {59, "mouth", "lips", "nipple", "Untagged", {}, {{L, false}, {E, true}}},
        {60, "turtle", "Untagged", "turtle", "Untagged", {{R, true}}, {{E, true}, {R, false}}},
        {62, "teadybear", "Untagged", "teadybear", "Untagged", {}, {{E, true}}},
        {63, "wallPic", "Untagged", "pic", "Untagged", {}, {{S, true}, {E, true}}},
        {64, "collisionPointball", "Untagged", "ball1", "Untagged", {{L, false}, {E, true}}, {{L, true}, {E, false}}},
        {65, "splash", "Untagged", "ball", "Untagged", {{L, false}, {E, true}}, {{L, true}, {E, false}}},
        {66, "collisionPointInsect", "Untagged", "insect1", "Untagged", {{L, false}, {S, true}}, {{L, true}, {S, false}}},
        {69, "playingbox", "Untagged", "box", "Untagged", {{L, false}, {E, true}}, {{L, true}, {E, false}}},
        {71, "powderCollision", "Untagged", "powder", "Untagged", {{L, false}, {E, true}}, {{L, true}, {E, false}}},
        {72, "CharacterWithOpenMouth", "Untagged", "spray", "Untagged", {{E, true}}, {{E, false}}},
        {73, "stethoscopCollision", "Untagged", "stethoscop", "Untagged", {}, {{R, true}, {L, false}}},
        {75, "pointer1", "Untagged", "feeder1", "Untagged", {}, {{L, false}, {E, true}}},
        {77, "teady", "Untagged", "teady", "Untagged", {}, {{E, true}}},
        {78, "rapper", "Untagged", "scissor", "Untagged", {}, {{L, false}}},
        {80, "lunchburger", "Untagged", "readyburger", "Untagged", {}, {{H, false}}},
        {81, "waterbottle", "Untagged", "waterbottle", "Untagged", {}, {{H, false}, {E, true}}},
        {96, "dustpumpkin", "Untagged", "towel", "Untagged", {}, {{H, false}}},
        {102, "fire", "Untagged", "matchStick", "Untagged", {{H, false}}, {{H, true}}},
        {103, "upper", "Untagged", "candle", "Untagged", {{L, false}}, {{H, false}, {L, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(c.rule));
        // The order matters: first the common start, then the stars, which are reset separately,
        // and last the case's own before list, which overrides both. Without this reset a case
        // would inherit the face left by the previous one.
        setFace(true, false, false, true, false);
        face.starParticles->setActive(false);
        for (auto& s : c.before) slot(s.slot)->setActive(s.active);
        auto [holder, t, d] = meet(c.targetName, c.targetTag, c.itemName, c.itemTag);
        d->runDropRules(*t);
        for (auto& s : c.after) EXPECT_EQ(slot(s.slot)->activeSelf(), s.active) << slotName(s.slot);
        holder->setActive(false);
    }
}

TEST_F(CareScene, LaterRulesSeeEarlierEffects) {
    // Named "CharacterWithOpenMouth (1)" and tagged "medicine": the syrup runs rule 28, then rule 74.
    Object* t = target("CharacterWithOpenMouth (1)", "medicine");
    addChildren(t, 1, false);
    dragObjectHandler* syrup = item("syrup", "medicine");
    addChildren(&syrup->object(), 2);
    // Shown beforehand so that its disappearance can be credited to rule 74.
    face.eatinglips->setActive(true);
    syrup->runDropRules(*t);
    EXPECT_TRUE(imageOn(t)) << "rule 28";
    EXPECT_FALSE(syrup->object().activeSelf()) << "rule 28 deactivates the item";
    // activeSelf is the child's own flag, so the inactive parent alone would not explain a false
    // here.
    EXPECT_FALSE(syrup->object().child(0)->activeSelf()) << "rule 74 still runs on the inactive item";
    EXPECT_FALSE(face.eatinglips->activeSelf()) << "rule 74";
    EXPECT_EQ(w.runningSequences(), 0u) << "wait1 cannot start on an inactive item";
}

TEST_F(CareScene, JuiceGlassFillsTheMouthPictures) {
    Object* parent = w.createObject("table", canvas);
    parent->add<Animator>()->setEnabled(false);
    Object* mouth = target("mouth", "mouth", parent);
    addChildren(mouth, 3, true, false);
    dragObjectHandler* glass = item("glass", "juiceglass");
    glass->object().get<Image>()->sprite = Sprite{"emoji:🥤"};
    addChildren(&glass->object(), 3);
    // Each layer gets a different sprite id, so the checks below can tell that glass child i went
    // to mouth child i and not to another one.
    for (int i = 0; i < 3; ++i) glass->object().child(i)->get<Image>()->sprite = Sprite{"layer" + std::to_string(i)};
    glass->runDropRules(*mouth);
    EXPECT_FALSE(colliderOn(mouth));
    EXPECT_TRUE(animatorOn(mouth));
    EXPECT_TRUE(animatorOn(parent));
    EXPECT_EQ(mouth->get<Image>()->sprite.id, "emoji:🥤");
    EXPECT_TRUE(imageOn(mouth));
    EXPECT_FALSE(imageOn(&glass->object()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mouth->child(i)->get<Image>()->sprite.id, "layer" + std::to_string(i));
        EXPECT_TRUE(imageOn(mouth->child(i)));
        EXPECT_FALSE(imageOn(glass->object().child(i)));
    }
    // Only the glass's images are hidden. The object has to remain active for the delayed step
    // that shows the injection picture to run.
    EXPECT_TRUE(glass->object().activeSelf());
    seconds(4);
    EXPECT_TRUE(face.injection->activeSelf());
}

TEST_F(CareScene, SpoonOnTheBowlAnimatesTheTable) {
    Object* table = w.createObject("table", canvas);
    table->add<Animator>()->setEnabled(false);
    // The bowl must be created before the other children so that it becomes child 0 of the table.
    // The rule is then expected to show child 2 and leave child 1 hidden, so a change in creation
    // order would move these indices.
    Object* bowl = target("bowl", "spoon", table);
    addChildren(table, 2, false);  // children 1 and 2 of the table
    dragObjectHandler* spoon = item("ladle", "spoon");
    spoon->runDropRules(*bowl);  // rule 33
    EXPECT_FALSE(spoon->object().activeSelf());
    EXPECT_TRUE(imageOn(bowl));
    EXPECT_TRUE(animatorOn(table));
    EXPECT_TRUE(table->child(0)->activeSelf());
    EXPECT_FALSE(table->child(1)->activeSelf());
    EXPECT_TRUE(table->child(2)->activeSelf());
}

TEST_F(CareScene, BasketTakesTheClothesPictureOnce) {
    Object* pile = w.createObject("pile", canvas);
    // The sock takes sibling index 0 and puts the shirt at 1. The later check for index 0
    // therefore proves that the drop moved the shirt to the front of the pile.
    ui("sock", "cloth1", pile);
    dragObjectHandler* shirt = item("shirt", "cloth2", pile);
    shirt->object().get<Image>()->sprite = Sprite{"emoji:👕"};
    Object* basket = target("basket", "basketC2");
    shirt->runDropRules(*basket);
    EXPECT_FALSE(shirt->object().activeSelf());
    EXPECT_EQ(shirt->object().siblingIndex(), 0);
    EXPECT_EQ(basket->get<Image>()->sprite.id, "emoji:👕");
    EXPECT_TRUE(imageOn(basket));
    // With its collider off the basket can make no further contact, so it keeps the shirt's
    // picture.
    EXPECT_FALSE(colliderOn(basket));
    EXPECT_EQ(w.audio().played, (std::vector<std::string>{"placed"}));
}

TEST_F(CareScene, WipeSparklesAtTheSpotsFixedPlace) {
    struct Spot { const char* tag; const char* cleaner; float x, y; };
    // x and y are the world position expected for the sparkle. They depend on the spot's tag: web1
    // gives (-6, 4) wherever the cleaner and the spot happen to be.
    const Spot spots[] = {
        {"water", "waterCleaner", 4, -3}, {"water1", "waterCleaner", -3, -3},
        {"web1", "webCleaner", -6, 4},    {"web2", "webCleaner", -3.4f, -2},
        {"web3", "webCleaner", 6, 4},
    };
    Object* sparkle = w.createObject("sparkle");
    for (const auto& s : spots) {
        SCOPED_TRACE(s.tag);
        dragObjectHandler* cleaner = item("mop", s.cleaner);
        cleaner->starParticles = sparkle;
        cleaner->object().setPosition({1, 1, 0});  // the contact happens elsewhere
        Object* spot = target("spot", s.tag);
        // Copies from earlier spots stay in the scene, so the count is taken anew on each pass and
        // must grow by exactly one. The newest root is at the back of the list.
        size_t roots = w.sceneRoots().size();
        cleaner->runDropRules(*spot);
        ASSERT_EQ(w.sceneRoots().size(), roots + 1);
        Object* copy = w.sceneRoots().back().get();
        EXPECT_EQ(copy->name, "sparkle(Clone)");
        EXPECT_NEAR(copy->position().x, s.x, 1e-5);
        EXPECT_NEAR(copy->position().y, s.y, 1e-5);
        EXPECT_EQ(copy->position().z, 0);
        EXPECT_FALSE(spot->activeSelf());
        EXPECT_TRUE(cleaner->object().activeSelf());
        // The rule leaves the cleaner active, so the test puts it away itself before the next one
        // is made.
        cleaner->object().setActive(false);
    }
}

TEST_F(CareScene, SoapAndShowerSetCollisionForTheirRelease) {
    Object* foam = target("foam", "bubble");
    dragObjectHandler* soap = item("bar", "soap");
    soap->runDropRules(*foam);
    // The contact only records that it happened. The release reads this flag afterwards, which is
    // why onEndDrag has to come after runDropRules for the face to change.
    EXPECT_TRUE(soap->Collision);
    EXPECT_TRUE(imageOn(foam));
    soap->onEndDrag(PointerEvent{});
    EXPECT_TRUE(face.injection->activeSelf());
    EXPECT_TRUE(face.eatinglips->activeSelf());

    // This bar is released without having touched the foam, so its flag must still be false
    // although the first bar's was set.
    dragObjectHandler* other = item("bar2", "soap");
    other->onEndDrag(PointerEvent{});
    EXPECT_FALSE(other->Collision) << "the flag belongs to one component";
}

TEST_F(CareScene, MissingChildSkipsOnlyThatStep) {
    // A cherry normally turns on child 1 of the bowl. With no children that step has nothing to
    // act on, while hiding the item, changing the face and playing the sound must all still
    // happen.
    Object* bowl = target("bowl", "bowl");  // no children
    dragObjectHandler* berry = item("berry", "cherry");
    face.lips->setActive(false);
    berry->runDropRules(*bowl);
    EXPECT_FALSE(berry->object().activeSelf());
    EXPECT_TRUE(face.lips->activeSelf());
    EXPECT_TRUE(face.eatinglips->activeSelf());
    EXPECT_EQ(w.audio().played, (std::vector<std::string>{"placed"}));
    // Counts log lines that name the absent child. Exactly one is expected, so the skipped step is
    // reported, and not repeatedly.
    int lines = 0;
    for (auto& l : log::lines())
        if (l.text.find("child 1 of the target") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(CareScene, UnmatchedContactChangesNothing) {
    Object* t = target("mouth", "lips");
    // Here "toy" is the tag and "rattle" the name. Neither forms a pair with a target tagged lips,
    // so the item, the target, the face and the sounds must stay as they were.
    dragObjectHandler* d = item("rattle", "toy");
    d->runDropRules(*t);
    EXPECT_TRUE(d->object().activeSelf());
    EXPECT_FALSE(imageOn(t));
    EXPECT_TRUE(face.lips->activeSelf());
    EXPECT_TRUE(w.audio().played.empty());
}

// The plate carries a care item component of its own (the knife makes it draggable); a fruit
// carried onto it runs the rules from the fruit's side only.
TEST_F(CareScene, TargetWithItsOwnHandlerIsOnlyATarget) {
    Object* plate = target("plate", "strawberry1");
    plate->setAnchoredPosition({300, 0});
    addChildren(plate, 5, true, false);
    auto* plateHandler = plate->add<dragObjectHandler>();
    plateHandler->setEnabled(false);
    // The plate gets a face of its own with the lips hidden. If its handler ran the rules, these
    // lips would appear; if the fruit's handler does, the shared face's lips appear instead.
    Face plateFace = makeFace();
    plateFace.lips->setActive(false);
    wire(*plateHandler, plateFace);
    dragObjectHandler* fruit = item("berry", "strawberry1");
    fruit->object().setAnchoredPosition({-300, 0});
    addChildren(&fruit->object(), 3, true, false);
    face.lips->setActive(false);
    frames(1);
    Finger f{w, {}};
    f.down(fruit->object());
    Vec3 a = w.mainCamera()->worldToScreen(plate->position());
    // f.at.x changes with every move, so each step covers i tenths of the distance still left, not
    // of the whole. With a gap of 600 pixels the first step moves 60 and leaves 540, the second
    // moves 108 and leaves 432. At i = 10 the fraction is 1, so the pointer ends exactly on the
    // plate's x.
    for (int i = 1; i <= 10; ++i) f.moveTo({f.at.x + (a.x - f.at.x) * i / 10, a.y});
    EXPECT_TRUE(imageOn(plate->child(0)));
    EXPECT_TRUE(face.lips->activeSelf());
    // A single sound shows that the rules ran once, although the pointer went on moving over
    // several frames.
    EXPECT_EQ(playedCount("placed"), 1);
    EXPECT_FALSE(plateFace.lips->activeSelf()) << "the plate's own slots are untouched";
    EXPECT_FALSE(imageOn(fruit->object().child(0)));
    EXPECT_FALSE(fruit->object().activeSelf()) << "the fruit stays on the board: no uncut copy goes back";
    f.up();
}

// The coverage report tells rows apart by these names, so no two may share one.
TEST(CareRowNames, EveryRuleRowAndReactionHasItsOwnName) {
    // insert returns false in second when the name is already present, and the message then prints
    // the repeated name. The three sets are separate, so a name may occur in two different tables
    // but not twice in one.
    std::set<std::string> rules, rows, reactions;
    for (const auto& r : care::dropRules()) EXPECT_TRUE(rules.insert(care::ruleName(r)).second) << care::ruleName(r);
    for (const auto& r : care::itemTable()) EXPECT_TRUE(rows.insert(care::rowName(r)).second) << care::rowName(r);
    for (const auto& t : dragObjectHandler::timedReactions()) EXPECT_TRUE(reactions.insert(t.name).second) << t.name;
    // A rule's name puts the item first and the target after the arrow, each with the kind of
    // match used, tag or name. These samples fix that format, so changing it means updating them
    // as well.
    EXPECT_TRUE(rules.count("tag:juiceglass ← tag:mouth"));
    EXPECT_TRUE(rules.count("tag:medicine ← name:CharacterWithOpenMouth (1)"));
    EXPECT_TRUE(rows.count("tag/name:scissor"));
}
