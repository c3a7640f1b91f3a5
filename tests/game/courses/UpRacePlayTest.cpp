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
    ASSERT_TRUE(RollBetween("", "to the lift", 20000)) << mRoute.Where();
    ASSERT_TRUE(SteerUntil(Vec3(0, 0, 760), 10000, [&] { return button->Pressed(); }));
    EXPECT_EQ(mGame->Record(0)->mPendingTime, TimeTrial() ? 0 : BoardLevelUp::kButtonBonus);

    // Onto the lift while it waits below, up with it, and off onto the
    // middle level while it waits above; another go if it comes down first.
    float highest = 0;
    ASSERT_TRUE(RollBetween("to the lift", "into the tube", 90000, [&] {
        if (Ball* ball = PlayerBall(); ball && lift->GetPhase() != UpLifter::kWaitingBelow)
            highest = std::max(highest, ball->mPosition.y);
    })) << mRoute.Where() << "; highest " << highest;
    EXPECT_GT(highest, 150.0f);

    // Into the tube's intake: caught, then shot out onto the top level, and
    // the pop-out floor gives the ball back its size.
    bool caught = false;
    ASSERT_TRUE(RollBetween("into the tube", "the top level", 40000, [&] {
        caught = caught || tube.Captured() == PlayerBall();
    })) << mRoute.Where();
    EXPECT_TRUE(caught);
    EXPECT_GT(PlayerBall()->mPosition.y, 400.0f);
    EXPECT_EQ(PlayerBall()->mRadius, Ball::kPlayerRadius);

    // On to the goal.
    EXPECT_TRUE(RollBetween("the top level", "", 30000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    // It finished on the top level, not inside it or below.
    EXPECT_NEAR(PlayerBall()->mPosition.y, 400.0f + Ball::kPlayerRadius, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, UpRacePlay, RacePlayModes(),
                         DifficultyName);

}  // namespace
}  // namespace gametest
