#include <gtest/gtest.h>

#include "platform/assert.h"
#include "platform/run_table.h"

namespace {

// The test builds check invariants; a broken one names its place and stops the process.
TEST(Assert, BrokenInvariantAbortsWithItsPlace) {
#if TINYCARE_ASSERTS
    int calls = 0;
    TC_ASSERT(++calls == 1, "a kept invariant runs its check once");
    EXPECT_EQ(calls, 1);
    EXPECT_DEATH(TC_ASSERT(calls == 2, "calls counted"), "assert_test\\.cpp:[0-9]+: invariant broken: calls counted");
    tc::RunTable<int> runs;
    uint64_t id = runs.add(7);
    runs.erase(id);
    EXPECT_DEATH(runs.erase(id), "an erased run is live");
#else
    GTEST_SKIP() << "asserts are compiled out in this build";
#endif
}

}  // namespace
