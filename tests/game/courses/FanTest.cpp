/*
 * Tests a course fan in two ways: its push formula as a static function, and a whole fan advanced
 * one Update at a time. Each Update looks at the balls on the fixture's board, adds the push to a
 * ball's step offset, and moves the fan through its cycle of starting, rising, running, winding
 * down and sinking. The tests therefore control a fan by placing balls, calling Start or Stop and
 * counting updates. A ball that comes near can start a stopped fan by itself, so where the balls
 * stand matters even when no push is being measured.
 */
#include "game/courses/Fan.h"

#include <gtest/gtest.h>

#include "tests/game/courses/ExpertObstacleWorld.h"

namespace {

using experttest::ObstacleTest;

// The push is 3.25 up to 60 from the axis and falls in a straight line to zero at 200. At 130,
// half of those 140 units are used up, which leaves 1.625. The kind then multiplies it: 0.75 for
// slow, 1.9 for super, 2.75 for arena.
TEST(FanForceTest, ThePushFallsFromTheAxisTo200OffItAndScalesByKind) {
    struct Case {
        float d;
        bool slow, super, arena;
        float blade;
        float push;
    } cases[] = {
        {0, false, false, false, 0, 3.25f},  // on the axis counts as 60
        {60, false, false, false, 0, 3.25f},
        {30, false, false, false, 0, 3.25f},  // nearer than 60 counts as 60
        {130, false, false, false, 0, 1.625f},
        {200, false, false, false, 0, 0.0f},
        {201, false, false, false, 0, 0.0f},
        {60, true, false, false, 0, 3.25f * 0.75f},
        {60, false, true, false, 0, 3.25f * 1.9f},
        {60, false, false, true, 15.5f, 3.25f * 2.75f * 0.5f},
        {60, false, false, true, 31, 3.25f * 2.75f},
        {60, false, false, true, 45, 3.25f * 2.75f},  // no more than at 31
        {60, false, false, true, 0, 0.0f},  // an arena fan just started pushes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " slow " << c.slow << " super " << c.super << " arena "
                                        << c.arena << " blades " << c.blade);
        // Blade speed matters just for an arena fan, as a share of 31 capped at 1: 15.5 gives half
        // the push. The other kinds push fully at blade speed 0.
        EXPECT_NEAR(Fan::Force(c.d, c.slow, c.super, c.arena, c.blade), c.push, 1e-5);
    }
}

class FanTest : public ObstacleTest {
protected:
    // A fan at the origin blowing along +z (the point's heading 270).
    std::unique_ptr<Fan> MakeFan(bool arena = false) {
        return std::make_unique<Fan>(mBoard.get(), Vec3(0, 0, 0), 270.0f, arena);
    }
};

TEST_F(FanTest, ItBlowsBallsInsideItsWedgeAlongItsDirectionOnly) {
    auto fan = MakeFan();
    EXPECT_NEAR(fan->Direction().z, 1.0f, 1e-5);
    EXPECT_NEAR(fan->Direction().x, 0.0f, 1e-5);
    // No spin-up is needed before measuring, because a race fan's push does not depend on its
    // blade speed.
    fan->Start(false);
    struct Case {
        const char* what;
        Vec3 at;
        float push;  // along +z
    } cases[] = {
        // The distance off the axis is taken in 3D.
        {"on the axis ahead", Vec3(0, 0, 300), 3.25f},
        {"130 off the axis", Vec3(130, 0, 300), 1.625f},
        {"100 above the axis", Vec3(0, 100, 300), 3.25f * (1.0f - 40.0f * 0.007142857f)},
        {"200 off the axis", Vec3(200, 0, 300), 0.0f},
        {"beyond the wedge's far side", Vec3(0, 0, 560), 0.0f},
        {"behind the wedge's point", Vec3(0, 0, -430), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mBoard->mBalls.Clear();
        Ball* ball = Add(c.at);
        // Cleared so that the value read back is the push of this one update.
        ball->mStepOffset = Vec3();
        fan->Update();
        EXPECT_NEAR(ball->mStepOffset.z, c.push, 1e-4);
        EXPECT_NEAR(ball->mStepOffset.x, 0.0f, 1e-4);
        // The push is purely horizontal, even for the ball 100 above the axis, which gets 3.25 x
        // (1 - 40/140), about 2.32, along z.
        EXPECT_EQ(ball->mStepOffset.y, 0.0f);
    }
}

TEST_F(FanTest, ABallWaitingAfterARespawnIsNotBlown) {
    auto fan = MakeFan();
    fan->Start(false);
    Ball* ball = Add(Vec3(0, 26, 300));
    // The ball stands 26 off the axis, where it would otherwise get the full 3.25, so the zero
    // comes from this flag.
    ball->mWaiting = true;
    fan->Update();
    EXPECT_EQ(ball->mStepOffset.z, 0.0f);
}

TEST_F(FanTest, StartedItRisesIn59TicksAndStartsItsLoopOnTick320) {
    auto fan = MakeFan();
    EXPECT_TRUE(fan->Stopped());
    EXPECT_EQ(fan->Sink(), Fan::kSunk);
    fan->Start(false);
    int risen = 0;
    for (int tick = 1; tick <= 320; ++tick) {
        fan->Update();
        // Zero means "not risen yet", which works because ticks are counted from 1.
        if (!risen && fan->Sink() == 0.0f) risen = tick;
        if (tick < 320) {
            ASSERT_GT(fan->LoopCountdown(), 0) << tick;
        }
    }
    EXPECT_EQ(risen, 59);
    EXPECT_EQ(fan->LoopCountdown(), 0);
}

TEST_F(FanTest, TheBladesFlickerBack31OncePast61AndASlowFanKeepsTo8) {
    auto fan = MakeFan();
    fan->Start(false);
    // One tick adds 0.2, giving 61.1; that is past 61, so 30.1 comes off and 31 remains.
    fan->SetBladeSpeed(60.9f);
    fan->Update();
    EXPECT_FLOAT_EQ(fan->BladeSpeed(), 61.1f - 30.1f);
    auto slow = MakeFan();
    slow->SetSlow(true);
    slow->Start(false);
    for (int n = 0; n < 100; ++n) slow->Update();
    EXPECT_FLOAT_EQ(slow->BladeSpeed(), Fan::kSlowCap);
}

TEST_F(FanTest, StoppedItWindsDownThenSinksTenATickBackTo500) {
    auto fan = MakeFan();
    fan->Start(false);
    fan->SetBladeSpeed(10.0f);
    // Rising takes 59 ticks, so 60 bring the fan fully up before it is stopped.
    for (int n = 0; n < 60; ++n) fan->Update();
    ASSERT_EQ(fan->Sink(), 0.0f);
    fan->Stop();
    int sinking = 0, stopped = 0;
    for (int tick = 1; tick <= 400 && !stopped; ++tick) {
        fan->Update();
        if (!sinking && fan->Sink() > 0.0f) sinking = tick;
        if (fan->Stopped()) stopped = tick;
    }
    ASSERT_GT(sinking, 0);
    // The first sinking tick already shows 10 and the fiftieth shows 500, so the two tick numbers
    // differ by 49.
    EXPECT_EQ(stopped - sinking, 49) << "50 sinking ticks of 10";
    EXPECT_EQ(fan->Sink(), Fan::kSunk);
    // A stopped fan blows nothing.
    Ball* ball = Add(Vec3(0, 26, 600));
    // At 600 away the ball is outside the 550 that would start the fan again.
    fan->Update();
    EXPECT_EQ(ball->mStepOffset.z, 0.0f);
}

TEST_F(FanTest, AStoppedFanStartsForEachBallCloserThan550ButAnArenaFanNever) {
    struct Case {
        float distance;
        int balls;
        bool arena;
        int starts;
    } cases[] = {
        {549.9f, 1, false, 1}, {550.0f, 1, false, 0}, {300.0f, 2, false, 2}, {100.0f, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " x" << c.balls << (c.arena ? " arena" : ""));
        mBoard->mBalls.Clear();
        auto fan = MakeFan(c.arena);
        fan->SetNoAutoStart(c.arena);
        // The balls stand behind the fan, and at 549.9 even behind its wedge, so starting depends
        // on distance and not on the wedge.
        for (int k = 0; k < c.balls; ++k) Add(Vec3(0, 0, -c.distance));
        fan->Update();
        // Each near ball counts as a start of its own, so two balls give two starts in a single
        // update.
        EXPECT_EQ(fan->Starts(), c.starts);
        EXPECT_EQ(fan->Stopped(), c.starts == 0);
    }
}

TEST_F(FanTest, WithoutTheGamesSoundsItWorksSilently) {
    // No sounds are loaded in this game: the fan takes no channels.
    auto fan = MakeFan();
    fan->Start(true);
    EXPECT_EQ(fan->StartChannel(), nullptr);
    EXPECT_EQ(fan->BlowChannel(), nullptr);
    EXPECT_GE(fan->BladeSpeed(), 0.0f);
    EXPECT_LT(fan->BladeSpeed(), 25.0f);
    // Running past tick 320 takes the fan through the start of its loop without a channel to play
    // it on.
    for (int n = 0; n < 330; ++n) fan->Update();
    fan->Stop();
    for (int n = 0; n < 1000; ++n) fan->Update();
    EXPECT_TRUE(fan->Stopped());
}

TEST_F(FanTest, AnArenaFansWedgeReachesOnly100BehindIt) {
    auto race = MakeFan(false);
    auto arena = MakeFan(true);
    EXPECT_TRUE(race->InWedge(0, -300));
    EXPECT_FALSE(arena->InWedge(0, -300));
    EXPECT_TRUE(arena->InWedge(0, -50));
}

}  // namespace
