// The Up race played in the running game, as a time trial and as a
// tournament race: steered with the arrow keys past the time button, onto the lift and up
// with it, into the vacuum tube and out of it onto the top level, and on to
// the goal, the tournament race at the easiest and the hardest difficulty.
#include <gtest/gtest.h>

#include "game/courses/BoardLevelUp.h"
#include "game/courses/TimeButton.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "tests/game/courses/RacePlayHarness.h"

namespace gametest {
namespace {

using UpRacePlay = RacePlay;

TEST_P(UpRacePlay, TheUpRaceIsClimbedByLiftAndTubeToItsGoal) {
    BoardLevelUp* board = StartRace<BoardLevelUp>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "UP RACE");
    TimeButton* button = First<TimeButton>(*board);
    UpLifter* lift = First<UpLifter>(*board);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(board->VacTubeCount(), 1);
    VacTube& tube = *board->VacTubeAt(0);

    // Over the button: it sinks, and gives five seconds but in a time trial.
    ASSERT_TRUE(Reach(Vec3(0, 0, 450), 60, 20000));
    ASSERT_TRUE(SteerUntil(Vec3(0, 0, 760), 10000, [&] { return button->Pressed(); }));
    EXPECT_EQ(mGame->Record(0)->mPendingTime, TimeTrial() ? 0 : BoardLevelUp::kButtonBonus);

    // Onto the lift while it waits below, up with it, and off onto the
    // middle level while it waits above; another go if it comes down first.
    const Vec3 deck(0, 0, 1270);
    float highest = 0;
    auto onMiddle = [&] {
        Ball* ball = PlayerBall();
        return ball && ball->mPosition.z > 1400 && ball->mPosition.y > 150;
    };
    for (int attempt = 0; attempt < 4 && !onMiddle(); ++attempt) {
        ASSERT_TRUE(Reach(Vec3(0, 0, 1080), 50, 20000));
        ASSERT_TRUE(SteerUntil(Vec3(0, 0, 1080), 20000, [&] {
            return lift->GetPhase() == UpLifter::kWaitingBelow && lift->Countdown() > 40;
        }));
        SteerUntil(deck, 10000, [&] { return lift->GetPhase() == UpLifter::kWaitingAbove; });
        highest = std::max(highest, PlayerBall()->mPosition.y);
        SteerUntil(Vec3(0, 150, 1650), 3000, onMiddle);
    }
    ASSERT_TRUE(onMiddle()) << "the lift never took the ball up; highest " << highest;
    EXPECT_GT(highest, 150.0f);

    // Into the tube's intake: caught, then shot out onto the top level.
    const Vec3 intake = tube.Intake();
    ASSERT_TRUE(SteerUntil(intake, 30000, [&] { return tube.Captured() == PlayerBall(); }))
        << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.z;
    SetKeys(false, false, false, false);
    ASSERT_TRUE(RunUntil([&] { return tube.Captured() == nullptr; }, 5000));
    Ball* ball = PlayerBall();
    EXPECT_GT(ball->mPosition.y, 400.0f);
    // The pop-out floor gives it back its size.
    ASSERT_TRUE(RunUntil([&] { return PlayerBall()->mRadius == Ball::kPlayerRadius; }, 3000));

    // On to the goal.
    EXPECT_TRUE(SteerToGoal({Vec3(0, 400, 2850), Vec3(0, 400, 3150), Vec3(0, 400, 3500)}, 30000)) << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.y
                                   << ", " << PlayerBall()->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
    // It finished on the top level, not inside it or below.
    EXPECT_NEAR(PlayerBall()->mPosition.y, 400.0f + Ball::kPlayerRadius, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, UpRacePlay, RacePlayModes(),
                         DifficultyName);

}  // namespace
}  // namespace gametest
