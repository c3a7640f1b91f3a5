// The tilting platform on the smallest world that shows it: one square
// slab, one ball held where the case puts it, ticks counted.
#include "game/courses/Wobbly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framework/geometry/Math.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/courses/BoardLevel7.h"
#include "tests/framework/geometry/CollisionFixtures.h"

namespace {

std::unique_ptr<MeshWorld> Slab() {
    return fixtures::VisualWorld(
        fixtures::NodeLayout{{fixtures::PartLayout{"N:SQUAREWOBBLY", fixtures::Floor(150)}}, {}});
}

void Tune(Wobbly& platform, int number) {
    const BoardLevel7::Tuning* t = BoardLevel7::TuningOf(number);
    ASSERT_NE(t, nullptr) << number;
    platform.mLockX = t->lockX;
    platform.mLockZ = t->lockZ;
    platform.mMaxTiltX = t->maxX;
    platform.mMaxTiltZ = t->maxZ;
    platform.mSize = t->size;
}

struct SettleCase {
    int number;     // the course's tuning of WOBBLYn
    float x, z;     // where the ball stands, from the centre
    float tiltX, tiltZ;  // where the platform settles
};

TEST(WobblyTest, EachPlatformSettlesTowardsItsRidersMeanWithinItsLimits) {
    const SettleCase cases[] = {
        // The centre weighs as one ball: 150 out is a mean of 75, half the size.
        {1, 0, 150, 5, 0},
        {1, 150, 0, 0, -5},
        {1, -150, -150, -5, 5},
        // Locked about z: only the forward tilt, 8 at most.
        {2, 150, 600, 8, 0},
        {2, 0, -100, -4, 0},
        // Locked about x: side to side only, as far as 25.
        {3, 0, 150, 0, 0},
        {3, -600, 150, 0, 25},
        {4, 0, 175, 7.5f, 0},
        {5, 0, -310, -15, 0},
        {6, 150, 150, 5, -5},
        {7, 0, 100, 10, 0},
        {7, 0, 1000, 20, 0},
    };
    auto world = Slab();
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "WOBBLY" << c.number << " ball at " << c.x << ", " << c.z);
        Wobbly platform(nullptr, Vec3(500, 100, -200), *world);
        Tune(platform, c.number);
        Ball ball(nullptr);
        for (int tick = 0; tick < 600; ++tick) {
            ball.mPosition = platform.mHome + Vec3(c.x, 26, c.z);
            platform.AddRider(&ball);
            platform.Update();
        }
        EXPECT_NEAR(platform.mTiltX, c.tiltX, 1e-3f);
        EXPECT_NEAR(platform.mTiltZ, c.tiltZ, 1e-3f);
        // A locked axis still has a target; it only never moves to it.
        if (!platform.mLockX) {
            EXPECT_NEAR(platform.mTargetX, c.tiltX, 1e-4f);
        }
        if (!platform.mLockZ) {
            EXPECT_NEAR(platform.mTargetZ, c.tiltZ, 1e-4f);
        }
    }
}

TEST(WobblyTest, TheTuningTableGivesEachNumberItsLocksLimitsAndSize) {
    struct Row {
        bool lockX, lockZ;
        float maxX, maxZ, size;
    } rows[] = {{false, false, 10, 10, 150}, {false, true, 8, 10, 100},  {true, false, 10, 25, 150},
                {false, true, 15, 10, 175},  {false, true, 15, 10, 155}, {false, false, 10, 10, 150},
                {false, true, 20, 10, 100}};
    for (int n = 1; n <= 7; ++n) {
        const BoardLevel7::Tuning* t = BoardLevel7::TuningOf(n);
        ASSERT_NE(t, nullptr);
        const Row& r = rows[n - 1];
        EXPECT_EQ(t->lockX, r.lockX) << n;
        EXPECT_EQ(t->lockZ, r.lockZ) << n;
        EXPECT_EQ(t->maxX, r.maxX) << n;
        EXPECT_EQ(t->maxZ, r.maxZ) << n;
        EXPECT_EQ(t->size, r.size) << n;
    }
    EXPECT_EQ(BoardLevel7::TuningOf(0), nullptr);
    EXPECT_EQ(BoardLevel7::TuningOf(8), nullptr);
}

TEST(WobblyTest, EachTickClosesAFourPercentGapAndCreaksWithTheStep) {
    struct Case {
        int number;
        float x, z;
        float firstStep;  // of the tilt that moves
        float creak;
    } cases[] = {
        {1, 0, 150, 0.2f, 0.4f},     // 4% of 5
        {2, 0, -100, -0.16f, 0.32f},  // 4% of -4
        {3, -600, 0, 1.0f, 1.0f},    // 4% of 25: a step of 1 creaks at full volume
        {1, 0, 0, 0.0f, 0.0f},       // a ball on the centre moves nothing
    };
    auto world = Slab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Wobbly platform(nullptr, Vec3(), *world);
        Tune(platform, c.number);
        Ball ball(nullptr);
        ball.mPosition = Vec3(c.x, 26, c.z);
        platform.AddRider(&ball);
        ball.mPosition = Vec3(c.x, 26, c.z);
        platform.Update();
        const float moved = platform.mLockX ? platform.mTiltZ : platform.mTiltX;
        EXPECT_NEAR(moved, c.firstStep, 1e-5f);
        EXPECT_NEAR(platform.mCreakVolume, c.creak, 1e-5f);
        // The gap to the target shrinks to 96% each tick.
        const float target = platform.mLockX ? platform.mTargetZ : platform.mTargetX;
        const float gap = target - moved;
        ball.mPosition = Vec3(c.x, 26, c.z);
        platform.AddRider(&ball);
        platform.Update();
        const float now = platform.mLockX ? platform.mTiltZ : platform.mTiltX;
        EXPECT_NEAR(target - now, gap * 0.96f, 1e-5f);
    }
}

TEST(WobblyTest, ARiderIsCarriedRoundTheCentreByEachTicksTilt) {
    auto world = Slab();
    Wobbly platform(nullptr, Vec3(100, 50, 100), *world);
    Ball ball(nullptr);
    ball.mPosition = platform.mHome + Vec3(0, 26, 150);
    ball.mMover->SetVelocity(Vec3(0, 0, 2));
    const float reach = Vec3(0, 26, 150).Length();
    float last = 0;
    for (int tick = 1; tick <= 50; ++tick) {
        platform.AddRider(&ball);
        platform.Update();
        const Vec3 off = ball.mPosition - platform.mHome;
        // Turned about the centre: as far from it as ever, and its angle
        // about x grows by exactly the tilt.
        ASSERT_NEAR(off.Length(), reach, 1e-2f) << tick;
        const float angle = std::atan2(-off.y, off.z) * 57.29578f + std::atan2(26.0f, 150.0f) * 57.29578f;
        ASSERT_NEAR(angle, platform.mTiltX, 1e-2f) << tick;
        ASSERT_GT(platform.mTiltX, last);
        last = platform.mTiltX;
    }
    // The velocity turned with it: now pointing down the slope.
    const Vec3 v = ball.mMover->mVelocity;
    EXPECT_NEAR(v.Length(), 2.0f, 1e-4f);
    EXPECT_NEAR(std::atan2(-v.y, v.z) * 57.29578f, platform.mTiltX, 1e-2f);
}

TEST(WobblyTest, ARiderCountsForTheTouchAndNineTicksMoreThenTheTiltGoesBack) {
    auto world = Slab();
    Wobbly platform(nullptr, Vec3(), *world);
    Ball ball(nullptr);
    ball.mPosition = Vec3(0, 26, 150);
    platform.AddRider(&ball);
    for (int tick = 1; tick <= 12; ++tick) {
        ball.mPosition = Vec3(0, 26, 150);
        platform.Update();
        EXPECT_EQ(platform.mTargetX, tick <= 9 ? 5.0f : 0.0f) << tick;
        EXPECT_EQ(platform.Rides(&ball), tick <= 9) << tick;
    }
    // Without riders it settles back to level.
    for (int tick = 0; tick < 600; ++tick) platform.Update();
    EXPECT_NEAR(platform.mTiltX, 0.0f, 1e-4f);
}

TEST(WobblyTest, TheCollisionTiltsWithThePlatform) {
    auto world = Slab();
    Wobbly platform(nullptr, Vec3(0, 0, 0), *world);
    std::unique_ptr<MeshCollision> collision(platform.TakeCollision());
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(platform.TakeCollision(), nullptr);  // handed over once
    EXPECT_EQ(CourseObject::OwnerOf<Wobbly>(collision.get()), &platform);
    Ball ball(nullptr);
    for (int tick = 0; tick < 600; ++tick) {
        ball.mPosition = Vec3(0, 26, 150);
        platform.AddRider(&ball);
        platform.Update();
    }
    // Settled at 5 degrees: the +z edge has sunk and the -z edge risen.
    const Vec3 down(0, -1, 0);
    const float nearY = collision->SphereCast(Vec3(0, 200, -120), down, 10).y;
    const float farY = collision->SphereCast(Vec3(0, 200, 120), down, 10).y;
    const float slope = 120.0f * std::tan(5.0f * 0.017453292f);
    EXPECT_NEAR(nearY - farY, 2 * slope, 0.5f);
    EXPECT_GT(nearY, 10.0f);
    EXPECT_LT(farY, 10.0f);
}

}  // namespace
