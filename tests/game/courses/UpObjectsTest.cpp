// The Up race's machinery on the smallest world that shows it: a lift, a
// speed drum, a time button and a vacuum tube, each on a bare board with a
// ball or two, tick by tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/courses/TimeButton.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace {

using fixtures::NodeLayout;
using fixtures::PartLayout;

using obstacles::BareBoard;

TEST(UpLifterTest, WaitsRisesItsTravelWaitsAndComesDownTwiceAsFast) {
    auto world = obstacles::Template("lift deck");
    BareBoard bare;
    UpLifter lift(&bare.board, Vec3(0, 100, 0), *world, 150);
    struct Row {
        int tick;
        UpLifter::Phase phase;
        float y;
    };
    // 60 ticks below, 150 up at 3 a tick (50 ticks), 50 above, 150 down at
    // 6 a tick (25 ticks), and round again.
    const Row rows[] = {{1, UpLifter::kWaitingBelow, 100},  {59, UpLifter::kWaitingBelow, 100},
                        {60, UpLifter::kRising, 100},       {61, UpLifter::kRising, 103},
                        {109, UpLifter::kRising, 247},      {110, UpLifter::kWaitingAbove, 250},
                        {159, UpLifter::kWaitingAbove, 250}, {160, UpLifter::kLowering, 250},
                        {161, UpLifter::kLowering, 244},    {184, UpLifter::kLowering, 106},
                        {185, UpLifter::kWaitingBelow, 100}, {245, UpLifter::kRising, 100},
                        {295, UpLifter::kWaitingAbove, 250}};
    int tick = 0;
    for (const Row& row : rows) {
        while (tick < row.tick) {
            EXPECT_TRUE(lift.Update());
            ++tick;
        }
        EXPECT_EQ(lift.GetPhase(), row.phase) << "tick " << tick;
        EXPECT_FLOAT_EQ(lift.Position().y, row.y) << "tick " << tick;
    }
}

TEST(UpLifterTest, CarriesOnlyTheBallsInsideItsBox) {
    auto world = obstacles::Template("lift deck");
    BareBoard bare;
    UpLifter lift(&bare.board, Vec3(1000, 0, -500), *world, 30);
    struct Case {
        Vec3 offset;
        float risen;
    };
    const Case cases[] = {
        {{0, 26, 0}, 30},      {{74.9f, 26, 0}, 30}, {{75, 26, 0}, 0},  {{0, 26, -74.9f}, 30},
        {{0, 26, 75}, 0},      {{-74.9f, 26, 74.9f}, 30},
        // The lift moves before it looks: a ball up to 51 above is caught by
        // its first step (one higher a step later, as the lift comes up to
        // it), one 49 below is already left behind by it.
        {{0, 50.5f, 0}, 30},   {{0, 51, 0}, 29},     {{0, 200, 0}, 0},
        {{0, -48.5f, 0}, 30},  {{0, -49.5f, 0}, 0},
    };
    std::vector<Ball*> balls;
    for (const Case& c : cases) balls.push_back(bare.Add(lift.Position() + c.offset));
    for (int tick = 0; tick < 60 + 10; ++tick) lift.Update();
    ASSERT_EQ(lift.GetPhase(), UpLifter::kWaitingAbove);
    for (size_t i = 0; i < balls.size(); ++i)
        EXPECT_FLOAT_EQ(balls[i]->mPosition.y - cases[i].offset.y, cases[i].risen) << i;
}

TEST(UpLifterTest, ALiftWithoutATravelRisesTheDefault) {
    auto world = obstacles::Template("lift deck");
    BareBoard bare;
    UpLifter lift(&bare.board, Vec3(), *world, 0);
    EXPECT_EQ(lift.Travel(), UpLifter::kDefaultTravel);
    for (int tick = 0; tick < 60 + 50; ++tick) lift.Update();
    EXPECT_EQ(lift.GetPhase(), UpLifter::kWaitingAbove);
    EXPECT_FLOAT_EQ(lift.Position().y, 150.0f);
    // Its collision world goes to the board once.
    MeshCollision* collision = lift.TakeCollision();
    EXPECT_NE(collision, nullptr);
    EXPECT_EQ(lift.TakeCollision(), nullptr);
    delete collision;
}

TEST(TimeButtonTest, SinksOnceWhateverTheTouches) {
    auto world = obstacles::Template("N:EXTRATIME");
    TimeButton button(nullptr, Vec3(10, 50, 20), *world);
    EXPECT_FALSE(button.Pressed());
    EXPECT_TRUE(button.Press());
    EXPECT_FLOAT_EQ(button.Position().y, 30.0f);
    EXPECT_FALSE(button.Press());
    EXPECT_FALSE(button.Press());
    EXPECT_TRUE(button.Pressed());
    EXPECT_FLOAT_EQ(button.Position().y, 30.0f);
    EXPECT_TRUE(button.Update());
}

TEST(VacTubeTest, SucksHoldsLiftsAndShootsABallOutOfItsExit) {
    BareBoard bare;
    const Vec3 intake(100, 0, 100);
    VacTube tube(&bare.board, intake, Vec3(0, 500, 0), Vec3(0, 500, 40));
    EXPECT_FLOAT_EQ(tube.Direction().z, 1.0f);
    Ball* ball = bare.Add(intake + Vec3(20, 26, 0));
    tube.Update();  // caught; nothing more this tick
    ASSERT_EQ(tube.Captured(), ball);
    EXPECT_TRUE(ball->mShiver);
    EXPECT_FALSE(ball->mStuck);
    EXPECT_EQ(ball->mNoControlTicks, VacTube::kCaughtNoControlTicks);
    struct Row {
        int tick;  // after the catch
        VacTube::Phase phase;
        bool stuck, shiver;
        float y;
    };
    // 116 ticks of sucking, held and lifted 0.25 a tick for the last 45,
    // (below 45 left: 44 ticks), then 15 ticks up the tube at 6 a tick.
    const Row rows[] = {{1, VacTube::kSucking, false, true, 26},          {72, VacTube::kSucking, false, true, 26},
                        {73, VacTube::kSucking, true, true, 26.25f},      {115, VacTube::kSucking, true, true, 36.75f},
                        {116, VacTube::kTravelling, true, false, 37.0f},  {117, VacTube::kTravelling, true, false, 43.0f},
                        {130, VacTube::kTravelling, true, false, 121.0f}};
    int tick = 0;
    for (const Row& row : rows) {
        while (tick < row.tick) {
            tube.Update();
            ++tick;
        }
        EXPECT_EQ(tube.GetPhase(), row.phase) << tick;
        EXPECT_EQ(ball->mStuck, row.stuck) << tick;
        EXPECT_EQ(ball->mShiver, row.shiver) << tick;
        EXPECT_NEAR(ball->mPosition.y, row.y, 1e-3f) << tick;
    }
    EXPECT_FLOAT_EQ(ball->mPosition.x, intake.x);
    tube.Update();  // the 131st: out
    EXPECT_EQ(tube.Captured(), nullptr);
    EXPECT_FLOAT_EQ(ball->mPosition.y, 500.0f);
    EXPECT_FLOAT_EQ(ball->mRadius, VacTube::kExitRadius);
    EXPECT_FALSE(ball->mStuck);
    EXPECT_EQ(ball->mNoControlTicks, 0);
    EXPECT_FLOAT_EQ(ball->mMover->mVelocity.z, 10.0f);
}

TEST(VacTubeTest, TakesOneBallAtATime) {
    BareBoard bare;
    const Vec3 intake(0, 0, 0);
    VacTube tube(&bare.board, intake, Vec3(300, 500, 0), Vec3(300, 500, 40));
    Ball* first = bare.Add(intake + Vec3(0, 26, 0));
    tube.Update();
    ASSERT_EQ(tube.Captured(), first);
    // A second ball arrives while the first is inside: it waits.
    first->mPosition = intake + Vec3(0, 26, 0);
    Ball* second = bare.Add(intake + Vec3(5, 26, 5));
    for (int tick = 0; tick < 131; ++tick) {
        tube.Update();
        second->mPosition = intake + Vec3(5, 26, 5);
    }
    EXPECT_EQ(tube.Captured(), nullptr);
    EXPECT_FALSE(second->mShiver);
    // The tick after the release the waiting ball is taken.
    tube.Update();
    EXPECT_EQ(tube.Captured(), second);
}

TEST(VacTubeTest, TheFirstBallOverTheIntakeDecidesEvenWhenItIsTooHigh) {
    struct Case {
        Vec3 first, second;
        int caught;  // 0 none, 1 the first, 2 the second
    };
    const Case cases[] = {
        {{0, 80, 0}, {10, 26, 0}, 0},     // too high, first in the list: nobody
        {{0, 76, 0}, {10, 26, 0}, 1},     // 50 above still counts
        {{0, -24, 0}, {10, 26, 0}, 1},    // and 50 below
        // Across, the tube's quick distance estimate: 32 along an axis is
        // 30 and outside, 31.9 is truncated to 31, estimated 29, inside.
        {{32, 26, 0}, {10, 26, 0}, 2},
        {{31.9f, 26, 0}, {10, 26, 0}, 1},
        {{0, 26, -32}, {10, 26, 0}, 2},
        {{200, 26, 0}, {0, 76, 0}, 2},
        {{200, 26, 0}, {0, 77, 0}, 0},
    };
    for (const Case& c : cases) {
        BareBoard bare;
        VacTube tube(&bare.board, Vec3(0, 26, 0), Vec3(), Vec3());
        Ball* balls[] = {bare.Add(c.first), bare.Add(c.second)};
        tube.Update();
        EXPECT_EQ(tube.Captured(), c.caught == 0 ? nullptr : balls[c.caught - 1])
            << c.first.x << "," << c.first.y << " / " << c.second.x << "," << c.second.y;
    }
}

TEST(VacTubeTest, ACaughtBallThatIsDeletedIsForgotten) {
    BareBoard bare;
    VacTube tube(&bare.board, Vec3(), Vec3(0, 300, 0), Vec3(0, 300, 10));
    Ball* ball = bare.Add(Vec3(0, 26, 0));
    tube.Update();
    ASSERT_EQ(tube.Captured(), ball);
    for (int tick = 0; tick < 20; ++tick) tube.Update();
    tube.ForgetBall(ball);
    bare.board.mBalls.Remove(ball);
    delete ball;
    EXPECT_EQ(tube.Captured(), nullptr);
    // The tube goes on idling and takes the next ball.
    tube.Update();
    Ball* next = bare.Add(Vec3(0, 26, 0));
    tube.Update();
    EXPECT_EQ(tube.Captured(), next);
}

TEST(VacTubeTest, AnExitWithoutADirectionShootsNowhere) {
    BareBoard bare;
    VacTube tube(&bare.board, Vec3(), Vec3(0, 300, 0), Vec3(0, 300, 0));
    EXPECT_FLOAT_EQ(tube.Direction().Length(), 0.0f);
    Ball* ball = bare.Add(Vec3(0, 26, 0));
    for (int tick = 0; tick < 132; ++tick) tube.Update();
    EXPECT_EQ(tube.Captured(), nullptr);
    EXPECT_FLOAT_EQ(ball->mMover->mVelocity.Length(), 0.0f);
}

}  // namespace
