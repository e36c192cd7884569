/*
 * Covers the rule for what counts as a tap on a collider and the story buttons that step from
 * panel to panel. TapWorld turns screen touches into whole taps, each lasting two frames, one down
 * and one up. Story adds three panels and a button at the world origin, so a tap at kCentre lands
 * on it. NextBtn hides its button after a step, so later taps need it shown again first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Utility.h"
#include "flow/NextBtn.h"
#include "flow_fixture.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/ui.h"

using namespace tc;
using flowtest::FlowWorld;

namespace {

// A world with the camera over the 960 × 640 view; screen (480, 320) is the world origin.
struct TapWorld : FlowWorld {
    TapWorld() {
        addCamera();
        frames(1);
    }
    BoxCollider2D* box(const char* name, Vec2 at, Vec2 size = {2, 2}) {
        Object* o = createObject(name);
        o->localPosition = {at.x, at.y, 0};
        auto* c = o->add<BoxCollider2D>();
        c->size = size;
        return c;
    }
    // A finger touches down at the screen point in the next frame and lifts in the one after.
    void tap(Vec2 screen) {
        // The touch is entered before the frame runs so that the components see it as new in that
        // frame. Lifting it and running another frame clears finger 0 for the next tap.
        input().touchBegin(0, screen);
        frames(1);
        input().touchEnd(0, screen);
        frames(1);
    }
};

const Vec2 kCentre{480, 320};

}  // namespace

TEST(Utility, TrueOnlyForASingleFingerTouchingDownOnTheCollider) {
    // A hit needs exactly one touch, in the Began phase, over the collider; each of the other rows
    // breaks one of these conditions.
    struct Case { const char* what; std::vector<std::pair<int, TouchPhase>> touches; Vec2 at; bool hit; } cases[] = {
        {"one finger down", {{0, TouchPhase::Began}}, kCentre, true},
        {"one finger down elsewhere", {{0, TouchPhase::Began}}, {900, 600}, false},
        {"no touch (a mouse without touches)", {}, kCentre, false},
        {"a second finger also down", {{0, TouchPhase::Began}, {1, TouchPhase::Stationary}}, kCentre, false},
        {"held", {{0, TouchPhase::Stationary}}, kCentre, false},
        {"moving", {{0, TouchPhase::Moved}}, kCentre, false},
        {"lifting", {{0, TouchPhase::Ended}}, kCentre, false},
    };
    for (auto& c : cases) {
        TapWorld w;
        auto* target = w.box("target", {0, 0});
        w.frames(1);
        // Touches are written directly instead of through touchBegin, so phases such as Moved or
        // Ended can be set without a history. No frame runs before the query, which would change
        // them.
        for (auto [id, phase] : c.touches) w.input().touches.push_back({id, c.at, phase});
        // status is static and keeps its value between cases. Setting it to the opposite of the
        // expected result shows that the call writes it on a miss as well as on a hit.
        Utility::status = !c.hit;
        EXPECT_EQ(Utility::isClicked_2D(target), c.hit) << c.what;
        EXPECT_EQ(Utility::status, c.hit) << c.what;
    }
}

TEST(Utility, AFingerHeldDownCountsOnlyInItsFirstFrame) {
    TapWorld w;
    auto* target = w.box("target", {0, 0});
    w.frames(1);
    w.input().touchBegin(0, kCentre);
    // Asked before a frame passes, while the touch is still in its first phase.
    EXPECT_TRUE(Utility::isClicked_2D(target));
    w.frames(1);
    EXPECT_FALSE(Utility::isClicked_2D(target)) << "the next frame the finger is only held";
}

TEST(Utility, OfTwoCollidersAtThePointOnlyTheOneThePhysicsReportsIsTapped) {
    TapWorld w;
    auto* under = w.box("under", {0, 0}, {4, 4});
    // Shifted by half a unit, this box spans -0.5 to 1.5 and the other -2 to 2, so both cover the
    // origin.
    auto* over = w.box("over", {0.5f, 0}, {2, 2});
    w.frames(1);
    w.input().touchBegin(0, kCentre);
    // Which of the two is reported is left open; the test asks the physics and expects the tap to
    // agree with its answer.
    Collider2D* reported = w.physics().overlapPoint({0, 0});
    ASSERT_TRUE(reported == under || reported == over);
    EXPECT_TRUE(Utility::isClicked_2D(reported));
    EXPECT_FALSE(Utility::isClicked_2D(reported == under ? static_cast<Collider2D*>(over) : under));
}

namespace {

struct Story : TapWorld {
    Object *first, *second, *third, *button;
    Story() {
        first = createObject("first");
        second = createObject("second", nullptr, false);
        third = createObject("third", nullptr, false);
        button = createObject("next");
        button->add<BoxCollider2D>()->size = {2, 2};
    }
    // The one panel shown ("none" or "several" otherwise).
    std::string panelShown() const {
        // The first active panel replaces "none" with its name and a further one turns that into
        // "several", so first and second together read "several".
        std::string shown = "none";
        for (Object* p : {first, second, third})
            if (p->activeSelf()) shown = shown == "none" ? p->name : "several";
        return shown;
    }
    // The button is shown again, as content brings it back, and tapped `taps` times.
    void tapShownAgain(int taps = 1) {
        // Shown once before the taps, not between them: with two taps the second lands only if the
        // button stayed visible after the first.
        button->setActive(true);
        for (int i = 0; i < taps; ++i) tap(kCentre);
    }
};

}  // namespace

TEST(NextBtn, EachTapStepsOnePanelAndTheThirdOnlyClicks) {
    Story s;
    auto* sound = s.addSound();
    // Switched on beforehand so that the first tap has something to stop.
    sound->messageBox->setEnabled(true);
    auto* btn = s.button->add<NextBtn>();
    btn->first = s.first;
    btn->second = s.second;
    btn->third = s.third;
    s.frames(1);
    s.tap(kCentre);
    EXPECT_EQ(btn->num, 1);
    EXPECT_FALSE(sound->messageBox->enabled()) << "the first tap stops the caption sound";
    EXPECT_EQ(s.played(flowtest::kClick), 1);
    EXPECT_EQ(s.panelShown(), "second");
    EXPECT_FALSE(s.button->activeSelf()) << "the button hides until content brings it back";
    s.tapShownAgain();
    EXPECT_EQ(btn->num, 2);
    EXPECT_EQ(s.panelShown(), "third");
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 1) << "the second tap asks for an advertisement";
    // Two taps past the last panel: they add clicks, making 1 + 1 + 2 = 4, but no step and no
    // further advertisement.
    s.tapShownAgain(2);
    EXPECT_EQ(btn->num, 2);
    EXPECT_EQ(s.panelShown(), "third");
    EXPECT_TRUE(s.button->activeSelf()) << "at the end taps only click";
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 1);
    EXPECT_EQ(s.played(flowtest::kClick), 4);
}

TEST(NextBtn1, TheFirstTapStepsAndEveryLaterOneAsksForAnAdvertisement) {
    Story s;
    s.addSound();
    auto* btn = s.button->add<NextBtn1>();
    btn->first = s.first;
    btn->second = s.second;
    s.frames(1);
    s.tap(kCentre);
    EXPECT_EQ(btn->num, 1);
    EXPECT_EQ(s.panelShown(), "second");
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 0) << "one tap is one step";
    // The counter stays at 1 while both taps ask for an advertisement, and the clicks add up to 1
    // + 2 = 3.
    s.tapShownAgain(2);
    EXPECT_EQ(btn->num, 1);
    EXPECT_EQ(FlowWorld::logged("AdvertisingFacade ShowFirstReadyAd"), 2);
    EXPECT_EQ(s.played(flowtest::kClick), 3);
}

TEST(NextBtn, ATapWithTwoFingersDoesNothing) {
    Story s;
    auto* btn = s.button->add<NextBtn>();
    btn->first = s.first;
    btn->second = s.second;
    btn->third = s.third;
    s.frames(1);
    s.input().touchBegin(0, kCentre);
    // The second finger is far from the button and still spoils the tap, because the number of
    // fingers counts and not just where they are.
    s.input().touchBegin(1, {100, 100});
    s.frames(1);
    EXPECT_EQ(btn->num, 0);
    EXPECT_TRUE(s.first->activeSelf());
}

