/*
 * Drives a score judge and a bell by hand on the fixture's board, one Update call per tick, and
 * compares what they report with fixed numbers. The judge is checked for the card it shows and for
 * its wait and rise after an alert; the bell for a swing that fades and restarts. Card results
 * depend on the shared gRandom, so that test seeds it before each score, while the timing test
 * reads the delay from the judge itself.
 */
#include "game/courses/Judge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/util/Random.h"
#include "game/courses/Bell.h"
#include "tests/game/courses/ExpertObstacleWorld.h"

namespace {

using experttest::ObstacleTest;

class JudgeTest : public ObstacleTest {};

// The card moves from the base by -1.5 to +2 in halves before clamping: base 5 gives 3.5 to 7,
// base 9 is cut off at 10, and base 12 shows 10 even at its lowest, 10.5. Asking for three
// different texts proves that the card really varies.
TEST_F(JudgeTest, ACardStaysNearItsScoreAndBetween0And10) {
    struct Case {
        int32_t base;
        std::set<std::string> allowed;
    } cases[] = {
        {9, {"7.5", "8", "8.5", "9", "9.5", "10"}},
        {0, {"0", "0.5", "1", "1.5", "2"}},  // every negative result shows 0
        {12, {"10"}},
        {5, {"3.5", "4", "4.5", "5", "5.5", "6", "6.5", "7"}},
    };
    Judge judge(mBoard.get(), Vec3(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        std::set<std::string> seen;
        for (int seed = 0; seed < 200; ++seed) {
            gRandom.Seed(seed);
            judge.ShowScore(c.base);
            seen.insert(judge.CardText());
        }
        for (const std::string& text : seen) EXPECT_TRUE(c.allowed.count(text)) << text;
        EXPECT_GE(seen.size(), c.allowed.size() == 1 ? 1u : 3u);
    }
}

TEST_F(JudgeTest, AlertedItJoinsTheUpdateListOnceAndRisesAfterItsDelay) {
    Judge judge(mBoard.get(), Vec3(0, 0, 0), nullptr);
    // Idle updates must not use up the delay, which is counted from the alert below.
    for (int n = 0; n < 200; ++n) judge.Update();
    EXPECT_EQ(judge.Lift(), Judge::kHiddenLift) << "idle until alerted";
    const int32_t delay = judge.Delay();
    EXPECT_GE(delay, 100);
    EXPECT_LT(delay, 150);
    judge.Alert();
    judge.Alert();
    EXPECT_EQ(mBoard->mUpdateList.Count(), 1);
    for (int tick = 1; tick < delay; ++tick) {
        judge.Update();
        ASSERT_EQ(judge.Lift(), Judge::kHiddenLift) << tick;
    }
    judge.Update();
    EXPECT_EQ(judge.Lift(), 320);
    for (int n = 0; n < 30; ++n) judge.Update();
    EXPECT_EQ(judge.Lift(), 0);
}

TEST_F(JudgeTest, ABellSwingsFadingOver100TicksAndARingRestartsIt) {
    Bell bell(mBoard.get(), Vec3(0, 100, 0));
    bell.Update();
    EXPECT_EQ(bell.Swing(), 0.0f);
    bell.Ring();
    EXPECT_EQ(bell.Swing(), 1.0f);
    EXPECT_EQ(bell.SwingPhase(), 90.0f);
    // Each tick takes 0.01 off the swing and adds 3 degrees to the phase, so 50 ticks leave 0.5
    // and 90 + 150.
    for (int n = 0; n < 50; ++n) bell.Update();
    EXPECT_NEAR(bell.Swing(), 0.5f, 1e-4);
    EXPECT_NEAR(bell.SwingPhase(), 90.0f + 150.0f, 1e-3);
    bell.Ring();
    EXPECT_EQ(bell.Swing(), 1.0f);
    for (int n = 0; n < 101; ++n) bell.Update();
    EXPECT_EQ(bell.Swing(), 0.0f);
    EXPECT_EQ(bell.Rings(), 2);
}

}  // namespace
