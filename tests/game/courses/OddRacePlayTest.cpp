// The Odd race played in the running game, as a time trial and as a
// tournament race at the easiest and hardest difficulty: steered with the
// arrow keys through the sideways stretch, where gravity turns toward -x and
// back, into the random pipe, along whichever track it drops the ball on, to
// the goal.
#include <gtest/gtest.h>

#include "game/courses/BoardLevel6.h"
#include "tests/game/courses/RacePlayHarness.h"

namespace gametest {
namespace {

using OddRacePlay = RacePlay;

TEST_P(OddRacePlay, TheOddRaceIsRolledThroughItsGravitySwitchAndRandomPipeToItsGoal) {
    BoardLevel6* board = StartRace<BoardLevel6>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "ODD RACE");

    bool sideways = false;
    auto probe = [&] {
        if (Ball* ball = PlayerBall(); ball && ball->mGravityMode == kGravityNegX) sideways = true;
    };
    // Up the first straight and through the sideways stretch.
    ASSERT_TRUE(RollBetween("", "into the pipe", 80000, probe)) << mRoute.Where();
    EXPECT_TRUE(sideways) << "gravity never turned";
    EXPECT_EQ(PlayerBall()->mGravityMode, kGravityDown);

    // Into the random pipe: the ball comes out on one of the two tracks.
    ASSERT_TRUE(RollBetween("into the pipe", "down the track", 10000)) << mRoute.Where();
    Ball* ball = PlayerBall();
    const float track = ball->mPipe1 ? -450.0f : 450.0f;
    EXPECT_NEAR(ball->mPosition.x, track, 60.0f);
    EXPECT_EQ(board->Dropping(), Difficulty() != GameApp::kPipsqueak);

    EXPECT_TRUE(RollBetween("down the track", "", 30000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, OddRacePlay, RacePlayModes(),
                         DifficultyName);

}  // namespace
}  // namespace gametest
