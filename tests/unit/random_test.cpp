/*
 * Pins the exact numbers Random draws, so that a seed replays the same game on each build. The
 * tests seed before drawing, because the generator keeps its state between calls and one extra or
 * missing draw shifts whatever follows. Fixed values guard the sequence, bounds checks guard the
 * edges, and a side-by-side run compares it with an mt19937 fed through the standard
 * distributions.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/random.h"

using tc::Random;

// A seed must give the same game everywhere: these numbers were drawn on the desktop build, and
// the browser build has to draw them too.
TEST(Random, ASeedGivesTheSameNumbersOnEveryBuild) {
    Random::seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(Random::range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{374, 796, 950, 183, 731, 779}));
    std::vector<float> floats;
    for (int i = 0; i < 4; ++i) floats.push_back(Random::range(0.0f, 360.0f));
    EXPECT_EQ(floats, (std::vector<float>{215.517059f, 214.866058f, 56.1667137f, 160.499786f}));
    EXPECT_EQ(Random::range(INT32_MIN, INT32_MAX), -1477492271) << "the widest range neither overflows nor loses bits";
}

TEST(Random, RangesHoldTheirBounds) {
    Random::seed(5);
    EXPECT_EQ(Random::range(3, 3), 3) << "an empty range gives its start";
    EXPECT_EQ(Random::range(3, -1), 3);
    EXPECT_EQ(Random::range(2.5f, 2.5f), 2.5f);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper bound, so 2 is the largest value; the float check
        // below admits the bound itself.
        int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == -2;
        sawHigh = sawHigh || v == 2;
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of the range come up";
}

// The desktop build always drew through GNU's distributions; recorded runs must keep their numbers.
TEST(Random, DrawsWhatTheGnuDistributionsDrew) {
#ifndef __GLIBCXX__
    GTEST_SKIP() << "built with another standard library: its distributions are not GNU's";
#else
    for (uint32_t seed : {1u, 7u, 2024u}) {
        std::mt19937 reference(seed);
        Random::seed(seed);
        for (int i = 0; i < 20000; ++i) {
            // The standard int distribution includes both ends and needs hi - 1 >= lo: i = 15
            // gives 5 and 6, a single value, while i = 1 gives -9 and 7911.
            int lo = i % 37 - 10, hi = lo + 1 + (i % 5 == 0 ? i % 3 : (i * 7919) % 100000);
            ASSERT_EQ(Random::range(lo, hi), std::uniform_int_distribution<int>(lo, hi - 1)(reference)) << "draw " << i;
            ASSERT_EQ(Random::range(-3.5f, 360.0f), std::uniform_real_distribution<float>(-3.5f, 360.0f)(reference)) << "draw " << i;
        }
    }
#endif
}
