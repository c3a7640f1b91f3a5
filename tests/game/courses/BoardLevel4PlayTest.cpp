// The Tower race played in the running game from its start to its goal at
// Pipsqueak and at Frenzied: the catapult throws the ball, the trap door
// drops it, at Frenzied a mace breaks it, and each time it comes back and
// rolls on, over the drawbridge its trigger brings down, to the goal.
#include <gtest/gtest.h>

#include "game/courses/BoardLevel4.h"
#include "game/courses/Catapult.h"
#include "game/courses/Drawbridge.h"
#include "game/courses/Mace.h"
#include "game/courses/TowerTrapdoor.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

class TowerPlay : public CourseDriver, public ::testing::WithParamInterface<int> {
protected:
    // Runs until the condition holds, the keys let go.
    bool Wait(const std::function<bool()>& done, uint32_t limitMs) {
        ReleaseKeys();
        return PlayUntil(done, limitMs);
    }
    bool Settled() const { return routes::Settled(PlayerBall()); }
};

TEST_P(TowerPlay, TheRaceIsThrownDroppedBrokenAndRolledToItsGoal) {
    const bool frenzied = GetParam() == GameApp::kFrenzied;
    auto* board = dynamic_cast<BoardLevel4*>(StartTournamentRace(BoardLevel4::kRaceNumber, GetParam()));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "TOWER RACE");
    ASSERT_EQ(board->Maces().Count(), frenzied ? 2 : 0);
    Catapult& catapult = *board->Catapults().Get(0);

    // Into the cup behind the start: the catapult takes the ball and
    // throws it over the wall, high, towards -z.
    float highest = 0;
    ASSERT_TRUE(RollBetween("", "behind the trap door", 40000, [&] {
        if (catapult.mLoad && PlayerBall()) highest = std::max(highest, PlayerBall()->mPosition.y);
        if (catapult.Returning() && PlayerBall()) highest = std::max(highest, PlayerBall()->mPosition.y);
    })) << mRoute.Where();
    EXPECT_GT(highest, 150.0f);
    EXPECT_LT(PlayerBall()->mPosition.z, catapult.mHome.z - 150.0f) << "thrown towards -z";

    // Onto the trap door: it opens under the ball, which falls and comes back.
    TowerTrapdoor& door = *board->Trapdoors().Get(0);
    ASSERT_TRUE(RollBetween("behind the trap door", "past the trap door")) << mRoute.Where();
    bool fell = false, opened = false;
    auto watchDoor = [&] {
        opened = opened || door.Angle() > 10.0f;
        fell = fell || (PlayerBall() != nullptr && PlayerBall()->mPosition.y < -100.0f);
    };
    Reach(door.mHome, 20, 8000, [&] {
        watchDoor();
    });
    ASSERT_TRUE(Wait(
        [&] {
            watchDoor();
            return fell && Settled();
        },
        20000));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(fell) << "the trap door never dropped the ball";

    // Through the mace hall; at Frenzied first under a mace, which breaks it.
    ASSERT_TRUE(RollBetween("past the trap door", "by the maces")) << mRoute.Where();
    if (frenzied) {
        Mace& mace = *board->Maces().Get(0);
        EXPECT_TRUE(mace.mArmed);
        // A broken ball leaves its pieces on the board.
        bool broken = false;
        auto watchBreak = [&] { broken = broken || board->mShards.Count() > 0 || !PlayerBall() || PlayerBall()->mGone; };
        // Beside where the head lands, within its reach but clear of the head.
        Reach(mace.Breaker() + Vec3(0, 0, -72), 12, 8000, watchBreak);
        ASSERT_TRUE(Wait(
            [&] {
                watchBreak();
                return broken && Settled();
            },
            20000))
            << "broken " << broken << " at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.y << ", "
            << PlayerBall()->mPosition.z << " mace phase " << mace.GetPhase() << " swing " << mace.Swing()
            << " breaker " << mace.Breaker().x << ", " << mace.Breaker().y << ", " << mace.Breaker().z;
        EXPECT_TRUE(broken) << "the mace never broke the ball";
    }

    // Past the maces on the right, over the trigger that brings the bridge
    // down, across it and on to the goal.
    Drawbridge& bridge = *board->Drawbridges().Get(0);
    EXPECT_TRUE(RollBetween("by the maces", "", 120000)) << mRoute.Where();
    EXPECT_EQ(bridge.Angle(), 90.0f);
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_EQ(mGame->mDifficulty, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Difficulty, TowerPlay, ::testing::Values(GameApp::kPipsqueak, GameApp::kFrenzied));

}  // namespace
}  // namespace gametest
