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
    for (const Vec3& at : {Vec3(0, 0, 450), Vec3(0, 0, 850), Vec3(0, 0, 1300), Vec3(0, 0, 1700)})
        ASSERT_TRUE(SteerUntil(at, 20000, [&] { return Apart(PlayerBall()->mPosition, at) < 90; }, probe))
            << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.y << ", "
            << PlayerBall()->mPosition.z;
    EXPECT_TRUE(sideways) << "gravity never turned";
    EXPECT_EQ(PlayerBall()->mGravityMode, kGravityDown);

    // Into the random pipe: the ball comes out on one of the two tracks.
    ASSERT_TRUE(SteerUntil(Vec3(0, 0, 2100), 10000, [&] { return PlayerBall()->mPipe1 || PlayerBall()->mPipe2; }));
    SetKeys(false, false, false, false);
    RunFor(200);
    Ball* ball = PlayerBall();
    const float track = ball->mPipe1 ? -450.0f : 450.0f;
    EXPECT_NEAR(ball->mPosition.x, track, 60.0f);
    EXPECT_EQ(board->Dropping(), Difficulty() != GameApp::kPipsqueak);

    EXPECT_TRUE(SteerToGoal({Vec3(track, 0, 2800), Vec3(track, 0, 3300), Vec3(track * 0.5f, 0, 3540)}, 30000))
        << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.y << ", "
        << PlayerBall()->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, OddRacePlay, RacePlayModes(),
                         DifficultyName);

}  // namespace
}  // namespace gametest
