/*
 * Checks two popups that close themselves 2 s after a set of objects has reached its final state.
 * The tests bring that state about by activating ticks or calling tap handlers, and then count
 * frames to pin the closing to a single one. Where the controller sits matters: inside the popup
 * its waiting copies end when the popup closes, beside it each of them finishes and plays the cue
 * again.
 */
#include "activities/fruitsCutting.h"
#include "activities/mouthGerms.h"
#include "activities_fixture.h"

using namespace tc;
using namespace tc::test;

TEST(FruitsCutting, ThreeTicksCloseThePopupTwoSecondsLater) {
    ActivityWorld w;
    Object* popUp = w.make("popUp");
    Object* ticks[3] = {w.make("tick", popUp, false), w.make("tick1", popUp, false), w.make("tick2", popUp, false)};
    Object* bowl = w.make("bowl", nullptr, false);
    // As a child of the popup the controller goes down with it, which is why exactly one "close"
    // cue is expected at the end.
    w.attach<fruitsCutting>(w.make("fruitsCutting", popUp), [&](fruitsCutting& f) {
        f.tick = ticks[0], f.tick1 = ticks[1], f.tick2 = ticks[2], f.popUp = popUp, f.bowl = bowl;
    });
    // The first and the last tick, leaving the middle one out, so a rule that checked only the
    // ends would be caught.
    ticks[0]->setActive(true);
    ticks[2]->setActive(true);
    w.seconds(4);
    EXPECT_TRUE(shown(popUp)) << "two ticks are not enough";
    ticks[1]->setActive(true);
    // The wait starts at the polling in the first of these frames, so the popup closes in the
    // frame after them.
    w.frames(framesFor(2));
    EXPECT_TRUE(shown(popUp));
    w.frames(1);
    EXPECT_FALSE(shown(popUp));
    EXPECT_TRUE(shown(bowl));
    EXPECT_EQ(w.played("close"), 1);
}

namespace {

// Pointers to the controller's fields, so loops can reach its separately named members by index.
// Entry i here, in the crushed list and in `kTaps` must belong to the same germ.
constexpr Ref<Object> mouthGerms::*kGermFields[4] = {&mouthGerms::germ1, &mouthGerms::germ2, &mouthGerms::germ3,
                                                    &mouthGerms::germ4};
constexpr Ref<Object> mouthGerms::*kCrushedFields[4] = {&mouthGerms::crushgerm1, &mouthGerms::crushgerm2,
                                                       &mouthGerms::crushgerm3, &mouthGerms::crushgerm4};

// Scene with four live germs and their hidden crushed versions in the popup. The babies and the
// stethoscope are outside it and can be shown after it closes. The controller is outside too.
struct Mouth : ActivityWorld {
    mouthGerms* g = nullptr;
    Object* germs[4];
    Object* crushed[4];
    Object *popUp, *happybaby, *normalbaby, *stethoscope;

    Mouth() {
        popUp = make("popUp");
        for (int i = 0; i < 4; ++i) {
            germs[i] = make("germ" + std::to_string(i + 1), popUp);
            crushed[i] = make("crushgerm" + std::to_string(i + 1), popUp, false);
        }
        happybaby = make("happybaby", nullptr, false);
        normalbaby = make("normalbaby");
        stethoscope = make("stethoscope", nullptr, false);
        g = attach<mouthGerms>(make("mouthGerms"), [&](mouthGerms& m) {
            for (int i = 0; i < 4; ++i) m.*kGermFields[i] = germs[i], m.*kCrushedFields[i] = crushed[i];
            m.popUp = popUp, m.happybaby = happybaby, m.normalbaby = normalbaby, m.stethoscope = stethoscope;
        });
        frames(1);
    }
};

// The first handler has no number, so `onClick3` at index 3 belongs to `germ4`.
constexpr void (mouthGerms::*kTaps[4])() = {&mouthGerms::onClick, &mouthGerms::onClick1, &mouthGerms::onClick2,
                                            &mouthGerms::onClick3};

}  // namespace

TEST(MouthGerms, EachHandlerCrushesItsOwnGerm) {
    for (int i = 0; i < 4; ++i) {
        Mouth r;
        (r.g->*kTaps[i])();
        (r.g->*kTaps[i])();  // a second tap changes nothing further
        // Looks at all four germs after each handler, so one that also touched a neighbour would
        // fail.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(shown(r.germs[k]), k != i) << "handler " << i << " germ " << k + 1;
            EXPECT_EQ(shown(r.crushed[k]), k == i) << "handler " << i << " germ " << k + 1;
        }
    }
}

TEST(MouthGerms, AllFourCrushedMakeTheBabyHappy) {
    Mouth r;
    // Taps in mixed order and leaves out index 1, which shows that the order of crushing does not
    // matter.
    for (int i : {3, 0, 2}) (r.g->*kTaps[i])();
    r.seconds(5);
    EXPECT_TRUE(shown(r.popUp)) << "three of four do nothing";
    (r.g->*kTaps[1])();
    r.frames(framesFor(2));
    EXPECT_TRUE(shown(r.popUp));
    r.frames(1);
    expectShown({{r.popUp, false}, {r.happybaby, true}, {r.normalbaby, false}, {r.stethoscope, true}});
    // The last copy starts in the frame in which the first one closes the popup and needs 2 s
    // more, so 3 s let all of them end before the count is read.
    r.seconds(3);
    // The controller sits beside the popup: every copy started during the wait closes it again.
    EXPECT_EQ(r.played("close"), framesFor(2) + 1);
}
