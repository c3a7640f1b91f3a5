/*
 * Checks that CycleTimer wraps every mPeriod ticks, flips mOn at each wrap and holds mWrapped for
 * that one tick only.
 */
#include <gtest/gtest.h>

#include "framework/util/CycleTimer.h"

namespace {

TEST(CycleTimerTest, WrapsEveryPeriodAndBlinks) {
    CycleTimer timer;
    EXPECT_EQ(timer.mPeriod, 100);
    struct Expect {
        int tick;
        bool on;
        bool wrapped;
    };
    // Tick 100 wraps and switches on, 101 clears only mWrapped, and 200 switches off again. The
    // marks must ascend, because the loop only ticks forward.
    const Expect marks[] = {{1, false, false},  {99, false, false}, {100, true, true},
                            {101, true, false}, {199, true, false}, {200, false, true},
                            {300, true, true}};
    int tick = 0;
    for (const Expect& m : marks) {
        while (tick < m.tick) {
            timer.Tick();
            ++tick;
        }
        SCOPED_TRACE(m.tick);
        EXPECT_EQ(timer.mOn, m.on);
        EXPECT_EQ(timer.mWrapped, m.wrapped);
    }
}

TEST(CycleTimerTest, OwnersSetTheirOwnPeriod) {
    CycleTimer timer;
    timer.mPeriod = 3;
    int wraps = 0;
    for (int k = 0; k < 12; ++k) {
        timer.Tick();
        if (timer.mWrapped) ++wraps;
    }
    // 12 ticks of period 3 make 4 wraps, and an even number of flips leaves mOn as it began.
    EXPECT_EQ(wraps, 4);
    EXPECT_FALSE(timer.mOn);
}

}  // namespace
