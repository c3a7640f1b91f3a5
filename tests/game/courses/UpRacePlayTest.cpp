// The Up race played in the running game as a player plays a time trial:
// steered with the arrow keys past the time button, onto the lift and up
// with it, into the vacuum tube and out of it onto the top level, and on to
// the goal, at the easiest and the hardest difficulty.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/courses/BoardLevelUp.h"
#include "game/courses/TimeButton.h"
#include "game/courses/UpLifter.h"
#include "game/courses/VacTube.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {
namespace {

constexpr int kScanUp = 200;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanDown = 208;

class UpRacePlay : public MenuFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }

    BoardLevelUp* StartTrial() {
        ToMainMenu();
        mGame->mDifficulty = GetParam();
        mGame->StartTimeTrial(BoardLevelUp::kRaceNumber - 1);
        EXPECT_TRUE(RunUntil([this] { return Find<Board>() != nullptr; }, 10000));
        auto* board = dynamic_cast<BoardLevelUp*>(Find<Board>());
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    Ball* PlayerBall() { return mGame->Record(0)->mBall; }

    // The keys that roll the ball toward the point (the race camera looks
    // along (-1, 0, 1)), allowing for its speed so it does not sail past.
    void SteerToward(const Vec3& target) {
        Ball* ball = PlayerBall();
        if (!ball) return;
        const Vec3 d = target - ball->mPosition;
        const Vec3 v = ball->mMover ? ball->mMover->mVelocity : Vec3();
        const float fx = d.x - 12.0f * v.x, fz = d.z - 12.0f * v.z;
        const float forward = (-fx + fz) * 0.7071f;
        const float right = (fx + fz) * 0.7071f;
        const float dead = 0.25f * std::sqrt(forward * forward + right * right);
        SetKeys(forward > dead, forward < -dead, right < -dead, right > dead);
    }

    static float Apart(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Steers toward the point until the test holds, in slices of 25 ms.
    bool SteerUntil(const Vec3& at, uint32_t limitMs, const std::function<bool()>& done) {
        for (uint32_t spent = 0; spent < limitMs; spent += 25) {
            if (done()) return true;
            SteerToward(at);
            RunFor(25);
        }
        return done();
    }

    bool Reach(const Vec3& at, float within, uint32_t limitMs) {
        return SteerUntil(at, limitMs, [&] {
            Ball* ball = PlayerBall();
            return ball && Apart(ball->mPosition, at) < within && std::fabs(ball->mPosition.y - 26 - at.y) < 40;
        });
    }

    template <class T>
    static T* First(Board& board) {
        for (int32_t i = 0; i < board.mObjects.Count(); ++i)
            if (auto* object = dynamic_cast<T*>(board.mObjects.Get(i))) return object;
        return nullptr;
    }
};

TEST_P(UpRacePlay, TheUpRaceIsClimbedByLiftAndTubeToItsGoal) {
    BoardLevelUp* board = StartTrial();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "UP RACE");
    TimeButton* button = First<TimeButton>(*board);
    UpLifter* lift = First<UpLifter>(*board);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(board->VacTubeCount(), 1);
    VacTube& tube = *board->VacTubeAt(0);

    // Over the button: it sinks, and in a time trial gives no time.
    ASSERT_TRUE(Reach(Vec3(0, 0, 450), 60, 20000));
    ASSERT_TRUE(SteerUntil(Vec3(0, 0, 760), 10000, [&] { return button->Pressed(); }));
    EXPECT_EQ(mGame->Record(0)->mPendingTime, 0);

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
    PlayerRecord* player = mGame->Record(0);
    for (const Vec3& at : {Vec3(0, 400, 2850), Vec3(0, 400, 3150), Vec3(0, 400, 3500)})
        SteerUntil(at, 30000, [&] { return player->mFinished || Apart(PlayerBall()->mPosition, at) < 90; });
    SteerUntil(Vec3(0, 400, 3500), 30000, [&] { return player->mFinished; });
    SetKeys(false, false, false, false);
    EXPECT_TRUE(player->mFinished) << "stopped at " << PlayerBall()->mPosition.x << ", " << PlayerBall()->mPosition.y
                                   << ", " << PlayerBall()->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
}

INSTANTIATE_TEST_SUITE_P(Difficulty, UpRacePlay, ::testing::Values(GameApp::kPipsqueak, GameApp::kFrenzied),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == GameApp::kPipsqueak ? "Pipsqueak" : "Frenzied";
                         });

}  // namespace
}  // namespace gametest
