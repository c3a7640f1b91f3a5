// The Dizzy race played in the running game from its start to its goal,
// across the swirl, at Pipsqueak and at Frenzied.
#include <gtest/gtest.h>

#include "game/courses/BoardLevel3.h"
#include "game/courses/Gluebie.h"
#include "tests/game/courses/CourseSteering.h"

namespace gametest {
namespace {

class DizzyPlay : public CourseSteering, public ::testing::WithParamInterface<int> {};

TEST_P(DizzyPlay, TheRaceIsRolledAcrossTheSwirlToItsGoal) {
    auto* board = dynamic_cast<BoardLevel3*>(StartTournamentRace(BoardLevel3::kRaceNumber, GetParam()));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "DIZZY RACE");
    EXPECT_EQ(board->Tar().Glue().Count(), GetParam() == GameApp::kPipsqueak ? 0 : 2);
    const float swirlZ = board->SwirlCentre().z;
    const std::vector<Vec3> route = {{0, 0, 500},          {0, 0, 900},          {0, 0, 1250},
                                     {0, 0, swirlZ - 300}, {0, 0, swirlZ},       {0, 0, swirlZ + 300},
                                     {0, 0, 2500},         {0, 0, 2900},         {0, 0, 3400}};
    bool swirled = false;
    const float wheelAngle = board->WheelAngle();
    EXPECT_TRUE(Steer(route, 150000, [&] {
        if (Ball* ball = PlayerBall()) swirled = swirled || ball->mCourseValues[BoardLevel3::kSwirlCountdown] > 0;
    })) << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_EQ(mGame->mDifficulty, GetParam());
    EXPECT_TRUE(swirled) << "the swirl never turned the ball";
    EXPECT_LT(board->WheelAngle(), wheelAngle);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, DizzyPlay, ::testing::Values(GameApp::kPipsqueak, GameApp::kFrenzied));

}  // namespace
}  // namespace gametest
