// The Neon race played in the running game, as a time trial and as a
// tournament race at the easiest and hardest difficulty: steered with the
// arrow keys along the dark course, the ball's light following it, out and
// back on across the lights-off stretch while the lights floor flickers, to
// the goal.
#include <gtest/gtest.h>

#include "framework/graphics/Light.h"
#include "game/courses/BoardLevelDark.h"
#include "game/courses/DFloor.h"
#include "tests/game/courses/RacePlayHarness.h"

namespace gametest {
namespace {

using NeonRacePlay = RacePlay;

TEST_P(NeonRacePlay, TheNeonRaceIsRolledThroughTheDarkToItsGoal) {
    BoardLevelDark* board = StartRace<BoardLevelDark>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "NEON RACE");
    Light* light = board->BallLight(0);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(board->BallLight(1), nullptr);
    DFloor* floor = board->LightsFloor();
    ASSERT_NE(floor, nullptr);

    bool wentOut = false, flickered = false, followed = true;
    auto probe = [&] {
        Ball* ball = PlayerBall();
        if (!light->mEnabled) wentOut = true;
        if (floor->GetPhase() != DFloor::kGone) flickered = true;
        if (ball && Apart(light->mPosition, ball->mPosition) > 40) followed = false;
    };
    EXPECT_TRUE(RollToGoal(120000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(followed);
    EXPECT_TRUE(wentOut) << "the lights never went out";
    EXPECT_TRUE(flickered) << "the lights floor never ran";
    // Back on past the stretch, and the floor stopped again.
    EXPECT_TRUE(light->mEnabled);
    EXPECT_EQ(board->LightsOffCount(), 0);
    EXPECT_EQ(floor->GetPhase(), DFloor::kGone);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, NeonRacePlay, RacePlayModes(),
                         DifficultyName);

}  // namespace
}  // namespace gametest
