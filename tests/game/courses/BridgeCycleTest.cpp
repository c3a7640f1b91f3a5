#include "game/courses/BridgeCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using courses::BridgeCycle;

TEST(BridgeCycleTest, TheStatesChangeAtTheirTicksAndRepeat) {
    BridgeCycle bridge;
    std::vector<std::pair<int, int>> changes;  // tick, new state
    int state = bridge.GetState();
    for (int tick = 1; tick <= 660; ++tick) {
        bridge.Step();
        if (bridge.GetState() != state) {
            state = bridge.GetState();
            changes.emplace_back(tick, state);
        }
    }
    const std::vector<std::pair<int, int>> expected = {
        {50, 1}, {65, 2}, {190, 3}, {280, 0}, {355, 1}, {370, 2}, {495, 3}, {585, 0}, {660, 1}};
    EXPECT_EQ(changes, expected);
}

TEST(BridgeCycleTest, EachRiseClanksSixTimesAndEachCycleSlamsOnce) {
    BridgeCycle bridge;
    int slams = 0, clanks = 0, carries = 0;
    std::vector<float> clankAngles;
    // From the first fall to the second: one whole cycle.
    for (int tick = 1; tick <= 355; ++tick) {
        const BridgeCycle::Tick t = bridge.Step();
        slams += t.slam;
        carries += t.carry;
        if (t.clank) {
            ++clanks;
            clankAngles.push_back(bridge.Angle());
        }
        if (t.slam) {
            EXPECT_EQ(bridge.Angle(), 0.0f);
        }
    }
    EXPECT_EQ(slams, 1);
    EXPECT_EQ(clanks, 6);
    EXPECT_EQ(clankAngles, (std::vector<float>{7, 14, 21, 28, 35, 42}));
    EXPECT_EQ(carries, 90);  // every rising tick, and only those
}

TEST(BridgeCycleTest, ABallCarriedThroughAWholeRiseEndsFortyFiveDegreesRoundThePivot) {
    const Vec3 pivot(100, 20, -40);
    // The bridge reaches out along -x from its pivot.
    Vec3 ball = pivot + Vec3(-200, 0, 15);
    BridgeCycle bridge;
    int carried = 0;
    while (carried == 0 || bridge.GetState() == BridgeCycle::kRising) {
        if (bridge.Step().carry) {
            ball = BridgeCycle::Carry(ball, pivot);
            ++carried;
        }
    }
    EXPECT_EQ(carried, 90);
    // Turned -45 degrees about Z: the bridge's end goes up with it.
    const float r = 200.0f;
    EXPECT_NEAR(ball.x - pivot.x, -r * std::cos(45.0f * 3.14159265f / 180.0f), 0.05f);
    EXPECT_NEAR(ball.y - pivot.y, r * std::sin(45.0f * 3.14159265f / 180.0f), 0.05f);
    EXPECT_NEAR(ball.z, pivot.z + 15, 1e-3f);
}

TEST(BridgeCycleTest, TheTransformTurnsTheBridgeDownAtTheAngleAboutItsPivot) {
    BridgeCycle bridge;  // raised at 45
    const Vec3 pivot(10, 0, 0);
    const Vec3 end = bridge.Transform(pivot).TransformPoint(Vec3(-100, 0, 0));
    // The same turn a carried ball takes: the end stands up.
    EXPECT_NEAR(end.x, 10 - 70.7107f, 0.01f);
    EXPECT_NEAR(end.y, 70.7107f, 0.01f);
}

}  // namespace
