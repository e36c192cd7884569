/*
 * Drives a World by hand in steps of 1/60 s and checks when things happen: sequence wakes,
 * lifecycle hooks, delayed calls, destruction and scene changes. Small components record what ran
 * and on which frame, and the tests compare those records with frame numbers worked out from the
 * waits. Much of the behaviour is deferred, so many checks come in pairs, one before the deciding
 * step and one after it. The remaining tests cover cloning, lookup, sibling order and transforms.
 */
#include <gtest/gtest.h>

#include "game/register.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "platform/world.h"

using namespace tc;

namespace {

// Appends a line for each hook to a log owned by the test. Hooks that run while out is null leave
// no trace, so out must be set before the first hook of interest.
struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    void say(const std::string& s) { if (out) out->push_back(s); }
    void awake() override { say("awake " + object().name); }
    void onEnable() override { say("enable " + object().name); }
    void start() override { say("start " + object().name); }
    void onDisable() override { say("disable " + object().name); }
};

// Records a label and the frame number at each stage of run(), so a test can tell both how far the
// sequence got and when.
struct Steps : Component {
    std::vector<std::pair<std::string, int64_t>> seen;
    Sequence run(double w1, double w2) {
        seen.push_back({"a", world().frameCount()});
        co_await wait(w1);
        seen.push_back({"b", world().frameCount()});
        co_await wait(w2);
        seen.push_back({"c", world().frameCount()});
    }
};

struct Frames : World {
    void frames(int n) {
        for (int i = 0; i < n; ++i) step(1.0 / 60.0);
    }
};

}  // namespace

// At 60 steps a second, 4 s is 240 frames. The second wait counts from that wake, so 0.5 s adds 30
// and ends on frame 270.
TEST(Sequence, RunsSynchronouslyToFirstWaitAndWakesOnExactFrame) {
    Frames w;
    auto* s = w.createObject("o")->add<Steps>();
    s->startSequence(s->run(4.0, 0.5));
    ASSERT_EQ(s->seen.size(), 1u);
    EXPECT_EQ(s->seen[0].second, 0);
    w.frames(239);
    EXPECT_EQ(s->seen.size(), 1u) << "a 4 s wait must not wake before frame 240";
    w.frames(1);
    ASSERT_EQ(s->seen.size(), 2u);
    EXPECT_EQ(s->seen[1].second, 240);
    w.frames(30);
    ASSERT_EQ(s->seen.size(), 3u);
    EXPECT_EQ(s->seen[2].second, 270);
}

// The first wait would end on frame 60, but the parent goes off at frame 30. Switching it on again
// does not revive the run, so "a" stays the sole entry.
TEST(Sequence, DeactivatingTheOwnerDropsTheRemainingSteps) {
    Frames w;
    Object* parent = w.createObject("parent");
    Object* o = w.createObject("o", parent);
    auto* s = o->add<Steps>();
    s->startSequence(s->run(1.0, 1.0));
    w.frames(30);
    parent->setActive(false);  // an ancestor going off ends it too
    EXPECT_EQ(w.runningSequences(), 0u);
    parent->setActive(true);
    w.frames(200);
    EXPECT_EQ(s->seen.size(), 1u);
}

// 0.04 s is 2.4 frames and 0.05 s is 3, so all three wake on frame 3. Wake time decides first,
// which puts 2 in front; 1 and 3 tie and keep the order they were started in.
TEST(Sequence, SameFrameWakesRunInWakeOrderThenStartOrder) {
    Frames w;
    std::vector<int> order;
    struct Seq : Component {
        std::vector<int>* order = nullptr;
        Sequence one(double t, int id) { co_await wait(t); order->push_back(id); }
    };
    auto* c = w.createObject("o")->add<Seq>();
    c->order = &order;
    c->startSequence(c->one(0.05, 1));
    c->startSequence(c->one(0.04, 2));  // earlier wake, same frame (frame 3)
    c->startSequence(c->one(0.05, 3));
    w.frames(3);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST(Sequence, WaitZeroResumesNextFrameAndTimeScaleStretchesWaits) {
    Frames w;
    auto* s = w.createObject("o")->add<Steps>();
    s->startSequence(s->run(0, 1.0));
    w.frames(1);
    ASSERT_EQ(s->seen.size(), 2u);
    EXPECT_EQ(s->seen[1].second, 1);
    // Changed while the 1 s wait is already under way, and it still applies: at half speed the
    // wait takes 120 frames, so 119 are not enough.
    w.timeScale = 0.5f;
    w.frames(119);
    EXPECT_EQ(s->seen.size(), 2u);
    w.frames(1);
    EXPECT_EQ(s->seen.size(), 3u);
}

TEST(Lifecycle, HooksFollowActivationAndStartPrecedesFirstUpdate) {
    Frames w;
    std::vector<std::string> log;
    // Created inactive so that the log can be attached before awake and enable run. Those two then
    // fire inside setActive(true), while start waits for the next step.
    Object* a = w.createObject("a", nullptr, false);
    auto* r = a->add<Recorder>();
    r->out = &log;
    EXPECT_TRUE(log.empty()) << "an inactive object is not awoken";
    a->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake a", "enable a"}));
    w.frames(1);
    EXPECT_EQ(log.back(), "start a");
    a->setActive(false);
    EXPECT_EQ(log.back(), "disable a");
}

TEST(Objects, InstantiateNamesCloneAndRemapsInnerReferences) {
    registerAllTypes();
    Frames w;
    Object* src = w.createObject("coin");
    Object* inner = w.createObject("shine", src);
    auto* b = src->add<Button>();
    // The target lies inside the object being cloned, so the copy's binding has to point at the
    // copy's own child; otherwise a click on the clone would act on the original.
    b->onClick.push_back(Binding{inner, "Image", "x", {}});
    Object* copy = w.instantiate(*src, Vec3{1, 2, 0}, 0);
    EXPECT_EQ(copy->name, "coin(Clone)");
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->child(0)->name, "shine");
    EXPECT_EQ(copy->get<Button>()->onClick[0].target, copy->child(0));
    EXPECT_FLOAT_EQ(copy->position().x, 1);
}

// find() skips inactive objects and findAny() does not. A destroyed object can still be found
// until the step ends, so code later in the same frame may keep using its pointer.
TEST(Objects, DestroyTakesEffectAtEndOfFrameAndFindSeesActiveOnly) {
    Frames w;
    Object* a = w.createObject("a");
    Object* b = w.createObject("b");
    b->setActive(false);
    EXPECT_EQ(w.find("b"), nullptr);
    EXPECT_EQ(w.findAny("b"), b);
    w.destroy(a);
    EXPECT_EQ(w.find("a"), a);
    w.frames(1);
    EXPECT_EQ(w.find("a"), nullptr);
}

TEST(Scenes, LoadRequestedInAHandlerHappensAfterTheHandlersLaterSteps) {
    Frames w;
    w.setBuildList({"one", "two"});
    w.setSceneLoader([](World& world, const std::string& name) {
        world.createObject("root of " + name);
        return true;
    });
    ASSERT_TRUE(w.loadSceneNow("one"));
    Object* kept = w.createObject("kept");
    w.keepAcrossLoads(kept);
    // This only files the request. The swap comes at the end of the next step, and until then
    // objects can still be created and used in the old scene.
    w.loadScene("two");
    Object* late = w.createObject("made after the request");
    EXPECT_NE(w.find("root of one"), nullptr) << "the old scene stays until the end of the frame";
    EXPECT_EQ(late->name, "made after the request");
    w.frames(1);
    EXPECT_EQ(w.activeSceneName(), "two");
    EXPECT_EQ(w.find("root of one"), nullptr);
    EXPECT_NE(w.find("root of two"), nullptr);
    EXPECT_NE(w.find("kept"), nullptr);
}

TEST(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilReleased) {
    Frames w;
    w.setBuildList({"one", "two"});
    w.setSceneLoader([](World& world, const std::string& name) {
        world.createObject(name);
        return true;
    });
    w.loadSceneNow("one");
    // The index counts from zero in the build list, so 1 is "two".
    auto op = w.loadSceneAsync(1);
    // Cleared before any frame runs, so the load cannot switch scenes during the 20 frames below.
    // Progress then rests at 0.9 until the flag is set again, and one more step completes the
    // load.
    op->allowSceneActivation = false;
    w.frames(20);
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(w.activeSceneName(), "one");
    op->allowSceneActivation = true;
    w.frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.activeSceneName(), "two");
}

// Going inactive does not cut a sequence off in mid-step: the count reaches 3 and the run ends at
// the second wait. Activating the object again leaves it at 3.
TEST(Sequence, AStepThatDeactivatesItsOwnObjectEndsTheRunAtItsNextWait) {
    Frames w;
    struct Self : Component {
        int steps = 0;
        Sequence run() {
            ++steps;
            co_await wait(0.1);
            ++steps;
            object().setActive(false);
            ++steps;  // the step itself finishes
            co_await wait(0.1);
            ++steps;
        }
    };
    auto* s = w.createObject("o")->add<Self>();
    s->startSequence(s->run());
    w.frames(20);
    s->object().setActive(true);
    w.frames(20);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(w.runningSequences(), 0u);
}

// Not even the "a" entry before the first wait appears, so calling run() by itself executes none
// of the body; startSequence has to accept it first. Later activation does not start it either.
TEST(Sequence, StartingOnAnInactiveObjectRunsNothing) {
    Frames w;
    Object* o = w.createObject("o", nullptr, false);
    auto* s = o->add<Steps>();
    s->startSequence(s->run(0.1, 0.1));
    o->setActive(true);
    w.frames(30);
    EXPECT_TRUE(s->seen.empty());
}

// Unlike sequences, delayed calls outlive deactivation. A total of 1 instead of 11 shows that b's
// call went with b.
TEST(DelayedCalls, RunAfterTheirDelayEvenWhileInactiveButNotAfterDestroy) {
    Frames w;
    struct Caller : Component {};
    Object* a = w.createObject("a");
    Object* b = w.createObject("b");
    int calls = 0;
    a->add<Caller>()->invoke([&] { ++calls; }, 0.3f);
    b->add<Caller>()->invoke([&] { calls += 10; }, 0.3f);
    a->setActive(false);
    w.destroy(b);
    w.frames(17);
    EXPECT_EQ(calls, 0);
    w.frames(1);  // 0.3 s is frame 18
    EXPECT_EQ(calls, 1);
}

// Sibling moves count inactive children too: a, b, c becomes c, a, b and then c, b, a. Asking for
// a child past the end gives null.
TEST(Objects, FindByClassSkipsInactiveAndSiblingMovesReorderChildren) {
    Frames w;
    struct Marker : Component {};
    Object* p = w.createObject("p");
    Object* a = w.createObject("a", p);
    Object* b = w.createObject("b", p);
    Object* c = w.createObject("c", p);
    a->add<Marker>();
    b->add<Marker>();
    a->setActive(false);
    EXPECT_EQ(&w.findObjectOfType<Marker>()->object(), b);
    EXPECT_EQ(w.findObjectsOfType<Marker>().size(), 1u);
    c->setAsFirstSibling();
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(p->child(1), a);
    a->setAsLastSibling();
    EXPECT_EQ(p->child(2), a);
    EXPECT_EQ(p->child(3), nullptr);
    EXPECT_EQ(a->siblingIndex(), 2);
}

// A local point is scaled, then rotated, then moved: (1, 0) becomes (2, 0), then (0, 2), then (10,
// 2). setPosition takes a world position and must undo those steps, so the origin corresponds to
// local (0, 5).
TEST(Objects, ChildTransformsComposeWithTheParent) {
    Frames w;
    Object* p = w.createObject("p");
    p->localPosition = {10, 0, 0};
    p->localScale = {2, 2, 1};
    p->localRotation = 90;
    Object* c = w.createObject("c", p);
    c->localPosition = {1, 0, 0};
    EXPECT_NEAR(c->position().x, 10, 1e-5);
    EXPECT_NEAR(c->position().y, 2, 1e-5);
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-5);
    EXPECT_NEAR(c->position().y, 0, 1e-5);
    EXPECT_NEAR(c->rotation(), 90, 1e-5);
}
