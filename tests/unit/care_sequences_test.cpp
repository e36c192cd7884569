/*
 * Checks the reactions that run over time and the knife's carving, which counts strokes. Reactions
 * writes the face as eight letters, so a timed sequence becomes a list of moments and strings,
 * each compared one frame before and at its step. Carving sends strokes through runDropRules and
 * follows one counter shared by all the parts, so the order of strokes decides which fills appear.
 * Its last test does the same with a real pointer and contacts, to show when a touch counts as a
 * stroke.
 */
#include "care_fixture.h"

#include <limits>

using namespace care_test;

namespace {

using SequenceOf = Sequence (dragObjectHandler::*)();

// The face and the unlock as letters: upper case on, lower case off.
// L lips, E eatinglips, R roundlips, I injection, S starParticles,
// D injection's drag handling, C injection's child 0, B injection's button.
struct Checkpoint {
    // Measured from the start of the sequence, not from the step before: 2 and 5 mean a second
    // wait of 3 s.
    double at;  // seconds after the start
    const char* face;
};

// The start string is forced onto the face before the run, so a sequence is tested without the
// rule that normally sets up that state.
struct SequenceCase {
    const char* name;
    SequenceOf seq;
    const char* start;
    std::vector<Checkpoint> steps;
};

// Adds to the injection slot the three things a sequence can unlock: its handler, a child and a
// button. All begin off, so an upper case D, C or B means that something switched it on.
class Reactions : public CareScene {
protected:
    dragObjectHandler* unlock = nullptr;

    void SetUp() override {
        CareScene::SetUp();
        unlock = face.injection->add<dragObjectHandler>();
        unlock->setEnabled(false);
        addChildren(face.injection, 1, false);
        face.injection->add<Button>()->setEnabled(false);
    }
    // Takes exactly eight letters in the order L E R I S D C B. Only the case is read, by
    // position: "LerIsdcb" shows lips and injection and turns off everything else.
    void show(const char* letters) {
        Object* slots[] = {face.lips, face.eatinglips, face.roundlips, face.injection, face.starParticles};
        for (int i = 0; i < 5; ++i) slots[i]->setActive(std::isupper(letters[i]));
        unlock->setEnabled(std::isupper(letters[5]));
        face.injection->child(0)->setActive(std::isupper(letters[6]));
        face.injection->get<Button>()->setEnabled(std::isupper(letters[7]));
    }
    // The reverse of show, with the same order of letters, so its result can be compared directly
    // with a table string.
    std::string seen() const {
        auto bit = [](char c, bool on) { return char(on ? std::toupper(c) : c); };
        return {bit('l', face.lips->activeSelf()), bit('e', face.eatinglips->activeSelf()),
                bit('r', face.roundlips->activeSelf()), bit('i', face.injection->activeSelf()),
                bit('s', face.starParticles->activeSelf()), bit('d', unlock->enabled()),
                bit('c', face.injection->child(0)->activeSelf()), bit('b', face.injection->get<Button>()->enabled())};
    }
};

}  // namespace

TEST_F(Reactions, EachSequenceStepsAtItsWaits) {
    const SequenceCase cases[] = {
        {"wait", &dragObjectHandler::wait, "leRisdcb", {{4, "LerIsdcb"}}},
        {"wait1", &dragObjectHandler::wait1, "leRisdcb", {{2, "Lerisdcb"}, {5, "lErIsdcb"}}},
        {"wait2", &dragObjectHandler::wait2, "lErisdcb", {{3, "leRisdcb"}, {6, "LerIsdcb"}}},
        {"wait3", &dragObjectHandler::wait3, "lerisdcb", {{3, "lerIsdcb"}}},
        {"wait4", &dragObjectHandler::wait4, "Lerisdcb", {{6, "lERisDcb"}}},
        {"wait5", &dragObjectHandler::wait5, "lErisdcb", {{2, "Lerisdcb"}, {4, "LeRisDcb"}}},
        {"wait6", &dragObjectHandler::wait6, "leRisdcb", {{3, "lerisDCb"}}},
        {"wait7", &dragObjectHandler::wait7, "LeriSdcb", {{5, "leRisdcb"}, {8, "lErIsdcb"}}},
        {"wait8", &dragObjectHandler::wait8, "leRiSdcb", {{3, "lErisdcb"}, {5, "LerIsdcb"}}},
        {"wait9", &dragObjectHandler::wait9, "lErisdcb", {{3, "leRisdcb"}, {5, "leriSdCB"}}},
        {"wait10", &dragObjectHandler::wait10, "leRisdcb", {{5, "lerisDCb"}}},
        {"waitforFeeder", &dragObjectHandler::waitforFeeder, "leriSdcb", {{2, "LErisdcb"}}},
        {"teady", &dragObjectHandler::teady, "lerIsdcb", {{4, "leRisdcb"}}},
    };
    // One item runs all the sequences in turn. The 10 s wait at the end of each case also lets a
    // run finish before the next begins.
    dragObjectHandler* d = item("carer");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.start);
        d->startSequence((d->*c.seq)());
        std::string before = c.start;
        double now = 0;
        for (const auto& step : c.steps) {
            // For a step at 4 s this runs 239 frames, and the single frame below makes 240. A step
            // that comes early or late by one frame fails one of the two checks.
            seconds(step.at - now - 1.0 / 60);
            EXPECT_EQ(seen(), before) << "one frame before " << step.at << " s";
            frames(1);
            EXPECT_EQ(seen(), step.face) << "at " << step.at << " s";
            before = step.face;
            now = step.at;
        }
        seconds(10);
        EXPECT_EQ(seen(), before) << "nothing after the last step";
    }
}

// A second touch does not restart or cancel the first run. The steps come 3 s and 6 s after a
// touch, so touches at 0 s and 1 s act at 3, 4, 6 and 7 s.
TEST_F(Reactions, MouthTouchedTwiceRunsTwoInterleavedCopies) {
    Object* mouth = target("mouth", "lips");
    mouth->setAnchoredPosition({300, 200});  // touched only when the test says so
    dragObjectHandler* pointer = item("pointer");
    show("LerIsdcb");
    pointer->runDropRules(*mouth);  // rule 58
    EXPECT_EQ(seen(), "lErIsdcb");
    // Hidden by hand so that the last step, which shows it again, leaves a visible mark.
    face.injection->setActive(false);
    seconds(1);
    pointer->runDropRules(*mouth);
    seconds(2);
    EXPECT_EQ(seen(), "leRisdcb") << "first copy, first step";
    // Undoes the first copy's step at 3 s; roundlips can now come back only through the second
    // copy at 4 s.
    face.roundlips->setActive(false);
    seconds(1);
    EXPECT_TRUE(face.roundlips->activeSelf()) << "second copy, first step, 1 s later";
    seconds(2);
    EXPECT_EQ(seen(), "LerIsdcb") << "first copy, last step";
    // The same trick for the end: the first copy showed the injection at 6 s, and the second must
    // show it again at 7 s.
    face.injection->setActive(false);
    seconds(1);
    EXPECT_EQ(seen(), "LerIsdcb") << "second copy, last step";
}

// The item goes inactive at 2 s, before the first step at 3 s. Activating it again does not resume
// the run, so the face stays as the touch left it.
TEST_F(Reactions, DeactivatingTheItemEndsItsRuns) {
    Object* mouth = target("mouth", "lips");
    mouth->setAnchoredPosition({300, 200});  // touched only when the test says so
    dragObjectHandler* pointer = item("pointer");
    show("LerIsdcb");
    face.injection->setActive(false);
    pointer->runDropRules(*mouth);
    seconds(2);
    pointer->object().setActive(false);
    EXPECT_EQ(w.runningSequences(), 0u);
    pointer->object().setActive(true);
    seconds(10);
    EXPECT_EQ(seen(), "lErisdcb") << "no step after the item went inactive";
}

TEST_F(CareScene, CleaningFadesTheDustThenAnimates) {
    Object* pumpkin = target("dustpumpkin");
    dragObjectHandler* towel = item("towel");
    // The towel's animator is added switched off, so the check at 6 s can see it start.
    towel->object().add<Animator>()->setEnabled(false);
    Image* dust = face.lips->get<Image>();
    // Not white on purpose: the first fade step replaces the colour as well as the alpha, and the
    // red of 0.2 must become 1.
    dust->color = {0.2f, 0.4f, 0.6f, 1};
    towel->runDropRules(*pumpkin);  // rule 96
    EXPECT_FALSE(face.hand->activeSelf());
    EXPECT_FALSE(colliderOn(pumpkin));

    // The state at each moment. Alpha falls in three jumps, not smoothly, which is why the loop
    // expects the previous value one frame earlier.
    struct Step { double at; float alpha; bool towelAnimates, stars, eatingAnimates; };
    const Step steps[] = {
        {1, 140 / 255.0f, false, false, false},
        {3, 70 / 255.0f, false, false, false},
        {5, 0, false, false, false},
        {6, 0, true, true, false},
        {8, 0, true, true, true},
    };
    double now = 0;
    float alphaBefore = 1;
    for (const auto& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.at) + " s");
        seconds(s.at - now - 1.0 / 60);
        EXPECT_FLOAT_EQ(dust->color.a, alphaBefore);
        frames(1);
        EXPECT_FLOAT_EQ(dust->color.a, s.alpha);
        EXPECT_EQ(dust->color.r, 1.0f) << "white: the picture's own colours show";
        EXPECT_EQ(animatorOn(&towel->object()), s.towelAnimates);
        EXPECT_EQ(face.starParticles->activeSelf(), s.stars);
        EXPECT_EQ(animatorOn(face.eatinglips), s.eatingAnimates);
        alphaBefore = s.alpha;
        now = s.at;
    }
    // The dust ends fully transparent, but its picture stays enabled and its object active.
    EXPECT_TRUE(dust->enabled());
    EXPECT_TRUE(face.lips->activeSelf());
}

namespace {

// The knife's counter is not part of the entry, so the expected fill holds only at that place in
// the whole order of strokes.
struct Stroke {
    const char* part;
    float fill;  // the part's fill after the stroke
};

// Gives the knife its own picture groups in two slots, while lips, roundlips and injection stay
// those of the face. That is why the tests look at groupE and groupH for the cuts and at the face
// for the final result.
class Carving : public CareScene {
protected:
    dragObjectHandler* knife = nullptr;
    Object* groupE = nullptr;  // the knife's eatinglips: pictures revealed as parts finish
    Object* groupH = nullptr;  // the knife's hand: nose and mouth cuts, hidden colliders
    std::map<std::string, Object*> parts;

    void SetUp() override {
        CareScene::SetUp();
        knife = item("knife");
        // In canvas units this is about {-384, -256}, clear of the parts at the centre, so no
        // chance contact adds a stroke.
        knife->object().setPosition({-6, -4, 0});  // away from the parts
        groupE = ui("carved", "Untagged", nullptr, false);
        groupE->setActive(false);
        addChildren(groupE, 5, false);
        // Child 1 needs children of its own: its child 2 follows the half-step of eye1 and its
        // child 3 that of eye2.
        addChildren(groupE->child(1), 4);
        groupH = ui("cuts", "Untagged", nullptr, false);
        addChildren(groupH, 4);
        // Off until the head is finished, which switches both on.
        for (int i = 0; i < 2; ++i) groupH->child(i)->add<BoxCollider2D>()->setEnabled(false);
        knife->eatinglips = groupE;
        knife->hand = groupH;
        for (const char* name : {"head", "eye1", "eye2", "nose", "mouth"}) {
            Object* p = target(name);
            // The fill amount is what a stroke changes; it starts at 1, a whole picture.
            p->get<Image>()->filled = true;
            parts[name] = p;
        }
        face.roundlips->setActive(true);
    }
    // Makes one stroke at a time and checks the fill after it. The knife's count carries on
    // between calls, so a second list continues where the first stopped.
    void strokes(const std::vector<Stroke>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            knife->runDropRules(*parts[list[i].part]);
            EXPECT_FLOAT_EQ(fill(parts[list[i].part]), list[i].fill)
                << "stroke " << i + 1 << " on " << list[i].part;
        }
    }
};

}  // namespace

TEST_F(Carving, InPartOrderTheHalfStepsAfterTheEyeAreSkipped) {
    // Strokes 1 to 4. The fourth finishes the head, which turns off its collider, hides roundlips
    // and reveals the eyes' group.
    strokes({{"head", 0.8f}, {"head", 0.5f}, {"head", 0.2f}, {"head", 0}});
    EXPECT_FALSE(colliderOn(parts["head"]));
    EXPECT_FALSE(face.roundlips->activeSelf());
    EXPECT_TRUE(groupE->child(1)->activeSelf());
    EXPECT_TRUE(colliderOn(groupH->child(0)));
    EXPECT_TRUE(colliderOn(groupH->child(1)));
    // Strokes 5 to 8: eye1 is halved at 6, unchanged at 7 and finished at 8.
    strokes({{"eye1", 1}, {"eye1", 0.5f}, {"eye1", 0.5f}, {"eye1", 0}});
    EXPECT_FLOAT_EQ(fill(groupE->child(1)->child(2)), 0);
    // Strokes 9 and 10. The half-step of eye2 belongs to stroke 8 alone, which eye1 has used, so
    // the eye goes from 1 straight to 0.
    strokes({{"eye2", 1}, {"eye2", 0}});
    EXPECT_TRUE(groupE->child(0)->activeSelf());
    EXPECT_TRUE(groupE->child(2)->activeSelf());
    // Strokes 11 and 12; the nose would have been halved at 10.
    strokes({{"nose", 1}, {"nose", 0}});
    EXPECT_TRUE(groupE->child(3)->activeSelf());
    EXPECT_TRUE(groupE->child(4)->activeSelf());
    EXPECT_FALSE(face.injection->activeSelf());
    // Strokes 13 to 15. The mouth's half-step at 12 is past, and it finishes only at 15, when the
    // lips animate and the injection appears.
    strokes({{"mouth", 1}, {"mouth", 1}, {"mouth", 0}});
    EXPECT_EQ(knife->knifeCount, 15);
    EXPECT_TRUE(animatorOn(face.lips));
    EXPECT_TRUE(face.injection->activeSelf());
}

TEST_F(Carving, AlternatingPartsShowTheirHalfSteps) {
    strokes({{"head", 0.8f}, {"head", 0.5f}, {"head", 0.2f}, {"head", 0}, {"eye1", 1}, {"eye1", 0.5f}});
    EXPECT_FLOAT_EQ(fill(groupE->child(1)->child(2)), 0.8f);
    strokes({{"eye1", 0.5f}, {"eye2", 0.5f}});  // 7 changes nothing; eye2 at exactly 8
    EXPECT_FLOAT_EQ(fill(groupE->child(1)->child(3)), 0.5f);
    // Strokes 9 and 10: eye1 can finish later than 8, while the nose gets its half-step at exactly
    // 10.
    strokes({{"eye1", 0}, {"nose", 0.5f}});
    EXPECT_FLOAT_EQ(fill(groupH->child(2)), 0.5f);
    // Strokes 11 and 12, the second being the mouth's half-step.
    strokes({{"eye2", 0}, {"mouth", 0.5f}});
    EXPECT_FLOAT_EQ(fill(groupH->child(3)), 0.5f);
    // Strokes 13 to 15. The mouth stays at 0.5 on 14 and finishes on 15, the same total as in part
    // order.
    strokes({{"nose", 0}, {"mouth", 0.5f}, {"mouth", 0}});
    EXPECT_EQ(knife->knifeCount, 15);
}

// The stroke on eye1 uses count 1, so the head never shows 0.8. Its first stroke is number 2 and
// goes directly to 0.5.
TEST_F(Carving, HeadSkipsStepsWhoseCountHasPassed) {
    strokes({{"eye1", 1}, {"head", 0.5f}, {"head", 0.2f}, {"head", 0}});
}

// A scene may start the counter anywhere; at the top of its range it stays there, never wrapping.
TEST_F(Carving, CounterStartedAtItsTopFinishesAPartWithoutWrapping) {
    // Adding one to the largest int is undefined in C++, so the count has to stop there. It is far
    // past the nose's last step, so one stroke finishes the nose.
    knife->knifeCount = std::numeric_limits<int>::max();
    strokes({{"nose", 0}});
    EXPECT_EQ(knife->knifeCount, std::numeric_limits<int>::max());
    EXPECT_FALSE(colliderOn(parts["nose"]));
    EXPECT_TRUE(groupE->child(3)->activeSelf());
}

TEST_F(Carving, OnlyTheKnifeOnTheFivePartsCounts) {
    Object* ear = target("ear");
    knife->runDropRules(*ear);
    EXPECT_EQ(knife->knifeCount, 0);
    // The name must match exactly: "knife2" neither counts nor cuts.
    dragObjectHandler* other = item("knife2");
    other->runDropRules(*parts["head"]);
    EXPECT_EQ(other->knifeCount, 0);
    EXPECT_FLOAT_EQ(fill(parts["head"]), 1);
}

// Through the platform: a real drag and real contacts, no direct rule calls.
TEST_F(Carving, StrokesComeFromNewContactsOnly) {
    Object* head = parts["head"];
    head->setAnchoredPosition({200, 0});
    knife->object().setAnchoredPosition({-200, 0});
    // One step with the new positions before they are turned into screen points.
    frames(1);
    auto screenOf = [&](const Object& o) {
        Vec3 s = w.mainCamera()->worldToScreen(o.position());
        return Vec2{s.x, s.y};
    };
    Vec2 start = screenOf(knife->object()), over = screenOf(*head);
    // The pointer is placed on the knife before the button goes down, so the press lands on it.
    w.input().pointerPosition = start;
    w.input().pointerDown = true;
    frames(1);
    auto moveTo = [&](Vec2 p) {
        w.input().pointerPosition = p;
        // Two frames let the knife follow the pointer and the contact be noticed.
        frames(2);
    };
    moveTo({start.x + 10, start.y});
    moveTo(over);
    EXPECT_EQ(knife->knifeCount, 1);
    EXPECT_FLOAT_EQ(fill(head), 0.8f);
    moveTo({over.x + 5, over.y + 5});  // still touching
    frames(30);
    EXPECT_EQ(knife->knifeCount, 1) << "holding the knife on the part is one stroke";
    // Leaving the part and coming back makes a new contact, which is the second stroke and takes
    // the fill from 0.8 to 0.5.
    moveTo(start);
    moveTo(over);
    EXPECT_EQ(knife->knifeCount, 2);
    EXPECT_FLOAT_EQ(fill(head), 0.5f);
    w.input().pointerDown = false;
    frames(1);
    // 1.1 is the knife's release scale, against 1.3 while carried, so letting the pointer go
    // really ended the drag.
    EXPECT_FLOAT_EQ(knife->object().localScale.x, 1.1f);
}
