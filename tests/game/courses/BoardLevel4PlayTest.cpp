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
#include "tests/game/courses/CourseSteering.h"

namespace gametest {
namespace {

class TowerPlay : public CourseSteering, public ::testing::WithParamInterface<int> {
protected:
    // Runs until the condition holds, the keys let go.
    bool Wait(const std::function<bool()>& done, uint32_t limitMs) {
        SetKeys(false, false, false, false);
        for (uint32_t spent = 0; spent < limitMs; spent += 25) {
            if (done()) return true;
            RunFor(25);
        }
        return done();
    }
    // Back on its feet: a ball that is there, on the floor and still.
    bool Settled() const {
        Ball* ball = PlayerBall();
        return ball && !ball->mGone && ball->mPosition.y > 0.0f && ball->mPosition.y < 40.0f &&
               ball->mMover->mVelocity.Length() < 1.0f;
    }
};

TEST_P(TowerPlay, TheRaceIsThrownDroppedBrokenAndRolledToItsGoal) {
    const bool frenzied = GetParam() == GameApp::kFrenzied;
    auto* board = dynamic_cast<BoardLevel4*>(StartTournamentRace(BoardLevel4::kRaceNumber, GetParam()));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "TOWER RACE");
    ASSERT_EQ(board->Maces().Count(), frenzied ? 2 : 0);
    Catapult& catapult = *board->Catapults().Get(0);

    // Into the cup behind the start: the catapult takes the ball and throws it.
    const Vec3 cup = catapult.mHome + Vec3(0, 0, 140);
    ASSERT_TRUE(Reach(cup, 60, 20000, [] {}) || catapult.mLoad != nullptr);
    ASSERT_TRUE(Wait([&] { return catapult.mLoad == PlayerBall() && PlayerBall() != nullptr; }, 3000))
        << "the catapult never took the ball";
    float highest = 0;
    ASSERT_TRUE(Wait(
        [&] {
            highest = std::max(highest, PlayerBall()->mPosition.y);
            return catapult.Returning();
        },
        5000));
    ASSERT_TRUE(Wait([&] { return Settled(); }, 15000));
    EXPECT_GT(highest, 150.0f);
    EXPECT_LT(PlayerBall()->mPosition.z, catapult.mHome.z - 150.0f) << "thrown towards -z";

    // Onto the trap door: it opens under the ball, which falls and comes back.
    TowerTrapdoor& door = *board->Trapdoors().Get(0);
    ASSERT_TRUE(Reach(Vec3(0, 0, -200), 80, 30000));
    ASSERT_TRUE(Reach(Vec3(-120, 0, 400), 80, 30000));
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
    ASSERT_TRUE(Reach(Vec3(-120, 0, 1000), 80, 30000));
    ASSERT_TRUE(Reach(Vec3(0, 0, 1300), 80, 30000));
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
    const std::vector<Vec3> route = {{140, 0, 1400}, {140, 0, 1750}, {140, 0, 1950}, {0, 0, 2100},
                                     {100, 0, 2150}, {390, 0, 2150}, {740, 0, 2150}, {740, 0, 2450},
                                     {740, 0, 2850}, {740, 0, 3300}};
    EXPECT_TRUE(Steer(route, 120000)) << "stopped at " << PlayerBall()->mPosition.x << ", "
                                      << PlayerBall()->mPosition.z;
    EXPECT_EQ(bridge.Angle(), 90.0f);
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_EQ(mGame->mDifficulty, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Difficulty, TowerPlay, ::testing::Values(GameApp::kPipsqueak, GameApp::kFrenzied));

}  // namespace
}  // namespace gametest
