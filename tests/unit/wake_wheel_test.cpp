#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/random.h"
#include "platform/scheduler.h"
#include "platform/wake_wheel.h"
#include "platform/world.h"

using namespace tc;

namespace {

// Every wake comes out on the first collection at or after its time, in (time, order) order,
// whatever the distance: inside one slice, across the wheel, beyond it, and after jumps longer
// than the wheel.
struct WheelCase {
    const char* what;
    Ticks maxDelay;  // wakes are spread over [0, maxDelay]
    Ticks frame;     // time between collections
};

TEST(WakeWheel, WakesComeOutInTimeThenOrderAtEveryDistance) {
    const WheelCase cases[] = {
        {"within a few frames", secondsToTicks(0.1), secondsToTicks(1.0 / 60)},
        {"a few seconds, 60 fps", secondsToTicks(6), secondsToTicks(1.0 / 60)},
        {"past the wheel's reach", secondsToTicks(40), secondsToTicks(1.0 / 60)},
        {"frames longer than a slice", secondsToTicks(6), secondsToTicks(0.25)},
        {"jumps longer than the wheel", secondsToTicks(60), secondsToTicks(15)},
    };
    for (const auto& c : cases) {
        WakeWheel wheel;
        Random::seed(7);
        std::vector<Wake> pending;
        Ticks now = 0;
        uint64_t order = 0;
        auto add = [&](int n) {
            for (int i = 0; i < n; ++i) {
                // Some share a time, so ties fall to the order key.
                Ticks at = now + Ticks(Random::range(0, int(c.maxDelay / 1000))) * 1000;
                Wake w{at, 0, ++order, order};
                wheel.push(w);
                pending.push_back(w);
            }
        };
        add(3000);
        size_t seen = 0;
        for (int frame = 0; frame < 100000 && !pending.empty(); ++frame) {
            now += c.frame;
            wheel.collect(now);
            std::vector<Wake> expected;
            for (auto& w : pending)
                if (w.at <= now) expected.push_back(w);
            std::sort(expected.begin(), expected.end());
            std::erase_if(pending, [&](const Wake& w) { return w.at <= now; });
            std::vector<Wake> got;
            while (wheel.hasDue()) {
                got.push_back(wheel.top());
                wheel.pop();
            }
            ASSERT_EQ(got.size(), expected.size()) << c.what << ", frame " << frame;
            for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i].runId, expected[i].runId) << c.what << ", frame " << frame;
            seen += got.size();
            if (frame < 100 && frame % 7 == 0) add(200);  // new wakes join while others are waiting
        }
        EXPECT_TRUE(pending.empty()) << c.what;
        EXPECT_EQ(wheel.size(), 0u) << c.what;
        EXPECT_GT(seen, 3000u) << c.what;
    }
}

// A wake added for a time already collected waits for its frame, and holds back what comes after
// it, as the top of a single queue would.
TEST(WakeWheel, AWakeForALaterFrameHoldsBackTheWakesAfterIt) {
    WakeWheel wheel;
    wheel.push({100, 0, 1, 1});
    wheel.push({300, 0, 3, 3});
    wheel.collect(400);
    ASSERT_TRUE(wheel.hasDue());
    EXPECT_EQ(wheel.top().runId, 1u);
    wheel.pop();
    wheel.push({200, 5, 2, 2});  // due by time, but not before frame 5
    ASSERT_TRUE(wheel.hasDue());
    EXPECT_EQ(wheel.top().runId, 2u) << "earlier in time, so it comes first and stops the frame";
    EXPECT_EQ(wheel.top().minFrame, 5);
    wheel.collect(500);
    EXPECT_EQ(wheel.top().runId, 2u);
    wheel.pop();
    EXPECT_EQ(wheel.top().runId, 3u) << "the wake held back is still there";
}

struct Owner : Component {
    int steps = 0;
    Sequence loop() {
        for (;;) {
            co_await wait(0.5);
            ++steps;
        }
    }
};

// Ending the runs of one object or component leaves every other run as it was.
TEST(SequenceScheduler, EndingOneOwnersRunsLeavesTheOthers) {
    World w;
    Object* a = w.createObject("a");
    Object* b = w.createObject("b");
    auto* a1 = a->add<Owner>();
    auto* a2 = a->add<Owner>();
    auto* b1 = b->add<Owner>();
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        a1->startSequence(a1->loop());
        a2->startSequence(a2->loop());
        b1->startSequence(b1->loop());
    }
    a1->invoke([&] { ++calls; }, 2.0f);
    b1->invoke([&] { calls += 10; }, 2.0f);
    EXPECT_EQ(w.runningSequences(), 9u);
    w.destroy(a2);
    w.step(1.0 / 60);
    EXPECT_EQ(w.runningSequences(), 6u) << "a2's three runs went with it";
    a->setActive(false);
    EXPECT_EQ(w.runningSequences(), 3u) << "a's sequences end when it goes inactive";
    a->setActive(true);
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    EXPECT_EQ(a1->steps, 0);
    EXPECT_EQ(b1->steps, 6);
    w.destroy(a);
    for (int i = 0; i < 120; ++i) w.step(1.0 / 60);
    EXPECT_EQ(calls, 10) << "a's delayed call went with a; b's ran";
    EXPECT_EQ(w.runningSequences(), 3u);
}

}  // namespace
