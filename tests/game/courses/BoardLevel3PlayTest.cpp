// The Dizzy race played in the running game from its start to its goal,
// across the swirl, at Pipsqueak and at Frenzied.
#include <gtest/gtest.h>

#include "game/courses/BoardLevel3.h"
#include "game/courses/Gluebie.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

class DizzyPlay : public CourseDriver, public ::testing::WithParamInterface<int> {};

TEST_P(DizzyPlay, TheRaceIsRolledAcrossTheSwirlToItsGoal) {
    auto* board = dynamic_cast<BoardLevel3*>(StartTournamentRace(BoardLevel3::kRaceNumber, GetParam()));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "DIZZY RACE");
    EXPECT_EQ(board->Tar().Glue().Count(), GetParam() == GameApp::kPipsqueak ? 0 : 2);
    bool swirled = false;
    const float wheelAngle = board->WheelAngle();
    EXPECT_TRUE(RollToGoal(150000, [&] {
        if (Ball* ball = PlayerBall()) swirled = swirled || ball->mCourseValues[BoardLevel3::kSwirlCountdown] > 0;
    })) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_EQ(mGame->mDifficulty, GetParam());
    EXPECT_TRUE(swirled) << "the swirl never turned the ball";
    EXPECT_LT(board->WheelAngle(), wheelAngle);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, DizzyPlay, ::testing::Values(GameApp::kPipsqueak, GameApp::kFrenzied));

}  // namespace
}  // namespace gametest
