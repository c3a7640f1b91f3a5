/*
 * Follows a bridge from standing, through its break, to the end of its fall. Break tilts it, drops
 * it by 6 and puts it on the board's update list. Update then counts down the hang and moves the
 * bridge lower, until it returns false. Position, world transform and a collision taken from the
 * bridge have to agree on the height.
 */
#include "game/courses/Bridge.h"

#include <gtest/gtest.h>

#include "framework/geometry/MeshCollision.h"
#include "tests/game/courses/ExpertObstacleWorld.h"

namespace {

using experttest::ObstacleTest;

class BridgeTest : public ObstacleTest {};

float TransformY(const MeshWorld& world) { return world.mTransform->Element(4, 2); }

TEST_F(BridgeTest, BrokenItHangsTilted50TicksThenCrumblesAndFallsFasterTill20000Below) {
    Bridge bridge(mBoard.get(), ObjectWorld(), Vec3(10, 0, 20), 90);
    EXPECT_TRUE(bridge.Standing());
    for (int n = 0; n < 10; ++n) EXPECT_TRUE(bridge.Update());
    EXPECT_EQ(bridge.Position().y, 0.0f) << "a standing bridge does nothing";
    bridge.Break();
    EXPECT_TRUE(mBoard->mUpdateList.Contains(&bridge));
    EXPECT_EQ(bridge.Tilt(), -10.0f);
    EXPECT_EQ(bridge.Position().y, -6.0f);
    EXPECT_FLOAT_EQ(TransformY(bridge), -6.0f);
    // Stops one short of the limit: 49 updates leave the height alone, and the 50th is checked on
    // its own below.
    for (int tick = 1; tick < Bridge::kHangTicks; ++tick) {
        ASSERT_TRUE(bridge.Update());
        ASSERT_EQ(bridge.Position().y, -6.0f) << "hangs on tick " << tick;
    }
    // Tick 50: it crumbles and starts to fall.
    ASSERT_TRUE(bridge.Update());
    EXPECT_FLOAT_EQ(bridge.Position().y, -6.0f - 1.08f);
    EXPECT_FLOAT_EQ(bridge.Tilt(), -10.25f);
    EXPECT_FLOAT_EQ(TransformY(bridge), bridge.Position().y);
    int ticks = 50;
    float last = bridge.Position().y;
    while (bridge.Update()) {
        ASSERT_LT(bridge.Position().y, last);
        ASSERT_LE(last - bridge.Position().y, Bridge::kMaxFallSpeed + 1e-3f);
        last = bridge.Position().y;
        // Ends the test if Update never reports the bridge gone.
        ASSERT_LT(++ticks, 2000);
    }
    EXPECT_LE(bridge.Position().y, Bridge::kGoneY);
    EXPECT_FLOAT_EQ(bridge.FallSpeed(), Bridge::kMaxFallSpeed);
}

TEST_F(BridgeTest, ItBreaksOnceAndANegBridgeTiltsTheOtherWay) {
    Bridge bridge(mBoard.get(), ObjectWorld(), Vec3(0, 0, 0), 0);
    bridge.SetFallDirection(-1.0f);
    bridge.Break();
    EXPECT_EQ(bridge.Tilt(), 10.0f);
    // 20 updates stay inside the hang, so a second Break that dropped the bridge again would show
    // as -12 instead of -6.
    for (int n = 0; n < 20; ++n) bridge.Update();
    const int32_t countdown = bridge.Countdown();
    // Drawn again by the other saw: nothing more happens.
    bridge.Break();
    EXPECT_EQ(bridge.Countdown(), countdown);
    EXPECT_EQ(bridge.Position().y, -6.0f);
    int listed = 0;
    for (int32_t i = 0; i < mBoard->mUpdateList.Count(); ++i) listed += mBoard->mUpdateList.Get(i) == &bridge;
    EXPECT_EQ(listed, 1);
}

TEST_F(BridgeTest, ItsCollisionFollowsItDown) {
    Bridge bridge(mBoard.get(), ObjectWorld(), Vec3(0, 0, 0), 0);
    // Taking the collision hands over its ownership: a second call gives null, and the test
    // deletes it itself.
    MeshCollision* collision = bridge.TakeCollision();
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(bridge.TakeCollision(), nullptr);
    bridge.Break();
    // Runs past the 50-tick hang, so the height compared is that of a falling bridge and not just
    // the first drop.
    for (int n = 0; n < 60; ++n) bridge.Update();
    EXPECT_FLOAT_EQ(collision->mTransform->Element(4, 2), bridge.Position().y);
    delete collision;
}

}  // namespace
