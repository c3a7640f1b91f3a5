/*
 * Steps three course objects, a mousetrap, a hidden secret and a sign, through their motions one
 * Update at a time, without a game or a board behind them. Each is built from a small template
 * mesh and read back through its accessors and its transform. Snap, Reveal and Pop start a motion,
 * and the Updates after that carry it out. For the trap and the sign a false return from Update
 * marks the end of the motion, and the tests count ticks up to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "game/courses/Mousetrap.h"
#include "game/courses/SecretUnlock.h"
#include "game/courses/Sign.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

// Elements are counted from 1, and the fourth row holds the translation, so (4, 2) is the height
// at which the object stands.
float TransformY(const MeshWorld& world) { return world.mTransform->Element(4, 2); }

TEST(MousetrapTest, ASnapFliesFiftyTwoTicksPeakingAtSixHundredAndFifty) {
    auto world = obstacles::Template("N:MOUSETRAP");
    Mousetrap trap(nullptr, *world, nullptr);
    // The height of 100 is the base that the flight is added to, so the transform and Height() can
    // be told apart below.
    trap.Place(Vec3(10, 100, 20), 90);
    EXPECT_TRUE(trap.Update());  // the spawner's placing update
    EXPECT_FLOAT_EQ(TransformY(trap), 100.0f);
    trap.Snap();
    float peak = 0;
    int landed = 0;
    // The bound of 60 ends the test if the trap does not land; landed would then still be 0 and
    // fail the check.
    for (int n = 1; n <= 60 && !landed; ++n) {
        const bool flying = trap.Update();
        if (!flying) {
            landed = n;
            break;
        }
        // The climb starts at 50 a tick and loses 2 each time: 50, 98, 144 and so on. It peaks at
        // 25 x 26 = 650 on ticks 25 and 26. On tick 51 the height is 0 but the trap still counts
        // as flying, so the landing comes on tick 52.
        ASSERT_FLOAT_EQ(trap.Height(), float(n * (51 - n))) << n;
        ASSERT_FLOAT_EQ(trap.Spin(), 20.0f * n);
        ASSERT_FLOAT_EQ(TransformY(trap), 100.0f + trap.Height());
        peak = std::max(peak, trap.Height());
    }
    EXPECT_EQ(landed, 52);
    EXPECT_FLOAT_EQ(peak, 650.0f);
    EXPECT_FALSE(trap.Snapping());
    EXPECT_EQ(trap.Height(), 0.0f);
    EXPECT_EQ(trap.Spin(), 0.0f);
}

TEST(MousetrapTest, ASnapInTheAirClimbsAgainFromWhereItIs) {
    auto world = obstacles::Template("N:MOUSETRAP");
    Mousetrap trap(nullptr, *world, nullptr);
    trap.Snap();
    for (int n = 0; n < 30; ++n) trap.Update();
    const float height = trap.Height();
    const float spin = trap.Spin();
    // After 30 ticks the height is 30 x 21 = 630 and the trap is falling. The new snap sets the
    // climb back to 50 without resetting height or spin, so the next tick gives 680 and 620.
    trap.Snap();
    trap.Update();
    EXPECT_FLOAT_EQ(trap.Height(), height + 50.0f);
    EXPECT_FLOAT_EQ(trap.Spin(), spin + 20.0f);
}

TEST(MousetrapTest, ItsCollisionFollowsItAndIsHandedOverOnce) {
    auto world = obstacles::Template("N:MOUSETRAP");
    MeshCollision source(*world);
    auto trap = std::make_unique<Mousetrap>(nullptr, *world, &source);
    // The first call passes ownership to the caller and a second one gives null, so the collision
    // cannot end up with two owners.
    MeshCollision* collision = trap->TakeCollision();
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(trap->TakeCollision(), nullptr);
    // Both use the same transform object, which is why placing the trap moves its collision
    // without any copying.
    EXPECT_EQ(collision->mTransform, trap->mTransform);
    trap->Place(Vec3(0, 7, 0), 0);
    trap->Update();
    EXPECT_FLOAT_EQ(collision->mTransform->Element(4, 2), 7.0f);
    // Taken over: the trap leaves it alone when it goes.
    trap.reset();
    delete collision;
}

TEST(SecretUnlockTest, HiddenButSolidUntilRevealedThenOpaqueAfterTwentyTicks) {
    auto world = obstacles::Template("N:SECRET");
    SecretUnlock secret(nullptr, Vec3(1, 2, 3), *world);
    ASSERT_NE(secret.Collision(), nullptr);
    // Solid from the start: the ball can touch its parts.
    ASSERT_NE(secret.Collision()->mData, nullptr);
    EXPECT_FALSE(secret.Collision()->mData->mParts.empty());
    EXPECT_FLOAT_EQ(TransformY(secret), 2.0f);
    // Waiting does not start the fade: after 50 ticks the alpha is still exactly 0, and the twenty
    // ticks count from Reveal.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(secret.Update());
    EXPECT_EQ(secret.Alpha(), 0.0f);
    secret.Reveal();
    for (int tick = 1; tick <= 20; ++tick) {
        EXPECT_TRUE(secret.Update());
        if (tick < 20) {
            EXPECT_LT(secret.Alpha(), 1.0f) << tick;
        }
    }
    EXPECT_EQ(secret.Alpha(), 1.0f);
    secret.Reveal();  // again: nothing more
    secret.Update();
    EXPECT_EQ(secret.Alpha(), 1.0f);
}

// Height and distance are tested separately. The point (100, 250, 0) is about 269 away and still
// fails on height, while (400, 0, 400) is about 566 away and passes. A distance of exactly 600 is
// already out.
TEST(SignTest, OnlyAPlayersBallNearEnoughWakesIt) {
    const Vec3 home(0, 0, 0);
    struct Case {
        Vec3 ball;
        bool wakes;
    } cases[] = {
        {Vec3(100, 250, 0), false},   // within 600 but too far above
        {Vec3(100, -250, 0), false},  // or below
        {Vec3(500, 150, 0), true},
        {Vec3(0, 200, 0), true},      // 200 up is still in reach
        {Vec3(600, 0, 0), false},     // 600 away is not
        {Vec3(400, 0, 400), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball.x << "," << c.ball.y << "," << c.ball.z);
        EXPECT_EQ(Sign::InReach(home, c.ball), c.wakes);
    }
}

TEST(SignTest, APoppedSignReachesItsHomeOnTheThirtySixthTick) {
    auto world = obstacles::Template("sign");
    Sign sign(nullptr, *world, nullptr, Vec3(0, 50, 0), Vec3(0, 90, 0));
    // An unpopped sign waits 300 below its home, so with a home height of 50 it starts at -250.
    EXPECT_FLOAT_EQ(TransformY(sign), 50.0f - 300.0f);
    EXPECT_TRUE(sign.Update());  // no board, no balls: it waits
    EXPECT_FALSE(sign.Popped());
    sign.Pop();
    int up = 0;
    // The first false from Update marks the arrival, and a nonzero tick then ends the loop.
    for (int tick = 1; tick <= 50 && !up; ++tick)
        if (!sign.Update()) up = tick;
    EXPECT_EQ(up, 36);
    EXPECT_EQ(sign.Depth(), 0.0f);
    EXPECT_FLOAT_EQ(TransformY(sign), 50.0f);
}

TEST(SignTest, ASignsOwnPictureGoesInOnlyForItsDraw) {
    auto world = fixtures::VisualWorld(NodeLayout{
        {PartLayout{"post", fixtures::Floor(5)}, PartLayout{"board", fixtures::Floor(6)},
         PartLayout{"face", fixtures::Floor(7)}},
        {}});
    ASSERT_TRUE(world);
    Sign sign(nullptr, *world, nullptr, Vec3(), Vec3());
    // A made-up address that serves as a recognisable value; there is no texture behind it to
    // read.
    auto* picture = reinterpret_cast<Texture*>(0x1234);
    sign.SetTexture(picture);
    sign.Pop();
    std::vector<MeshMaterial>& materials = world->mData->Materials();
    // Draw puts the sign's picture into the third material of a world that other signs share, so
    // the old pointer is kept here to compare once the draw is over.
    Texture* before = materials.size() > 2 ? materials[2].texture : nullptr;
    sign.Draw(true, 0);
    // The shared world keeps its own picture for the next, plain sign.
    if (materials.size() > 2) {
        EXPECT_EQ(materials[2].texture, before);
    }
    // A world with fewer than three materials is left alone.
    auto small = obstacles::Template("face");
    Sign plain(nullptr, *small, nullptr, Vec3(), Vec3());
    plain.SetTexture(picture);
    plain.Pop();
    plain.Draw(true, 0);
}

}  // namespace
