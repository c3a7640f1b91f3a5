// The Expert race played in the running game as a player plays it: steered
// with the arrow keys from the start to the goal, past the hammer, blown
// along by the fans, over the bridges the saws leave standing, over the
// judged jump and through the bell's gate; at Pipsqueak without hammer or
// saws, at Frenzied with both.

#include <cmath>
#include <functional>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/Bell.h"
#include "game/courses/BoardLevel5.h"
#include "game/courses/Bonk.h"
#include "game/courses/Bridge.h"
#include "game/courses/Fan.h"
#include "game/courses/Judge.h"
#include "game/courses/Sawblade.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {
namespace {

constexpr int kScanUp = 200;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanDown = 208;
constexpr float kLegZ = 3660.0f;

class ExpertPlay : public MenuFixture {
protected:
    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }

    // The Expert race's time trial, rebuilt at the difficulty and counted down.
    BoardLevel5* StartAt(int32_t difficulty) {
        ToMainMenu();
        mGame->StartTimeTrial(BoardLevel5::kRaceNumber - 1);
        EXPECT_TRUE(RunUntil([this] { return Find<Board>() != nullptr; }, 10000));
        if (difficulty != mGame->mDifficulty && mGame->mRun && mGame->mRun->mBoard) {
            // The Normal board goes first (its balls with it), then the
            // course is built again at the difficulty.
            Board* normal = mGame->mRun->mBoard;
            mGame->mRun->mBoard = nullptr;
            normal->Kill();
            RunFor(50);
            mGame->mDifficulty = difficulty;
            mGame->mRun->mRaceNumber = BoardLevel5::kRaceNumber - 1;
            mGame->mRun->NextRace(false);
            RunFor(50);
        }
        auto* board = dynamic_cast<BoardLevel5*>(mGame->mRun ? mGame->mRun->mBoard : nullptr);
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // Holds the keys that roll the ball toward the point (the race camera
    // looks along (-1, 0, 1)), allowing for the ball's speed.
    void SteerToward(const Vec3& target) {
        Ball* ball = mGame->Record(0)->mBall;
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

    // Steers through the waypoints in turn; true once the last is reached
    // (or the goal, when the route ends there).
    bool Follow(const std::vector<Vec3>& route, uint32_t limitMs) {
        PlayerRecord* player = mGame->Record(0);
        size_t next = 0;
        for (uint32_t spent = 0; spent < limitMs && !player->mFinished; spent += 25) {
            if (Ball* ball = player->mBall) {
                while (next < route.size() && Apart(route[next], ball->mPosition) < 70.0f) ++next;
                if (next == route.size()) break;
                SteerToward(route[next]);
            }
            RunFor(25);
            if (mProbe) mProbe();
        }
        SetKeys(false, false, false, false);
        return next == route.size() || player->mFinished;
    }

    // Holds the ball at the point until the condition holds.
    bool WaitAt(const Vec3& at, const std::function<bool()>& done, uint32_t limitMs) {
        for (uint32_t spent = 0; spent < limitMs; spent += 100) {
            if (done()) return true;
            SteerToward(at);
            RunFor(100);
            if (mProbe) mProbe();
        }
        return done();
    }

    static const Bridge* Standing(const TypedList<Bridge>& bridges) {
        for (int32_t i = 0; i < bridges.Count(); ++i)
            if (bridges.Get(i)->Standing()) return bridges.Get(i);
        return nullptr;
    }

    static int Fallen(const TypedList<Bridge>& bridges) {
        int n = 0;
        for (int32_t i = 0; i < bridges.Count(); ++i) n += !bridges.Get(i)->Standing();
        return n;
    }

    // From the start to the goal, waiting before each gap until its saw has
    // cut (when there is a saw) and crossing by a bridge still standing.
    void PlayToTheGoal(BoardLevel5& board) {
        ASSERT_TRUE(Follow({Vec3(0, 0, 450), Vec3(0, 0, 800), Vec3(0, 0, 1150), Vec3(0, 0, 1650), Vec3(0, 0, 1900),
                            Vec3(0, 0, 2150), Vec3(0, 0, 2600), Vec3(0, 0, 2900)},
                           60000))
            << "stopped at " << Where();
        if (Sawblade* saw = board.Saw(1)) {
            EXPECT_TRUE(WaitAt(Vec3(0, 0, 2900), [saw] { return saw->CutDone(); }, 20000));
        }
        const Bridge* first = Standing(board.Bridges(1));
        ASSERT_NE(first, nullptr);
        const float bx = first->Position().x;
        ASSERT_TRUE(Follow({Vec3(bx, 0, 2960), Vec3(bx, 0, 3150), Vec3(bx, 0, 3350), Vec3(0, 0, 3450), Vec3(0, 0, kLegZ),
                            Vec3(-450, 0, kLegZ), Vec3(-670, 0, kLegZ)},
                           60000))
            << "stopped at " << Where();
        if (Sawblade* saw = board.Saw(2)) {
            EXPECT_TRUE(WaitAt(Vec3(-670, 0, kLegZ), [saw] { return saw->CutDone(); }, 20000))
                << "saw 2 at " << saw->Position().x << "; ball " << Where();
        }
        const Bridge* second = Standing(board.Bridges(2));
        ASSERT_NE(second, nullptr);
        const float bz = second->Position().z;
        EXPECT_TRUE(Follow({Vec3(-760, 0, bz), Vec3(-950, 0, bz), Vec3(-1150, 0, bz), Vec3(-1250, 0, kLegZ),
                            Vec3(-1500, 0, kLegZ), Vec3(-1800, 0, kLegZ), Vec3(-2150, 0, kLegZ), Vec3(-2400, 0, kLegZ),
                            Vec3(-2530, 0, kLegZ), Vec3(-2800, 0, kLegZ)},
                           90000))
            << "stopped at " << Where();
        EXPECT_TRUE(mGame->Record(0)->mFinished) << "stopped at " << Where();
        EXPECT_TRUE(board.mGoalReached);
    }

    std::string Where() const {
        const Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return "nowhere";
        return std::to_string(int(ball->mPosition.x)) + ", " + std::to_string(int(ball->mPosition.y)) + ", " +
               std::to_string(int(ball->mPosition.z)) + (ball->mFrozen ? " frozen" : "") +
               (ball->mActive ? "" : " inactive") + (ball->mWaiting ? " waiting" : "") + " at time " +
               std::to_string(mGame->Record(0)->mTime);
    }

    std::function<void()> mProbe;
};

TEST_F(ExpertPlay, AtFrenziedTheHammerStrikesAFanBlowsAndEachSawCutsABridgeOnTheWayToTheGoal) {
    BoardLevel5* board = StartAt(GameApp::kFrenzied);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "EXPERT RACE");
    ASSERT_NE(board->Hammer(), nullptr);
    ASSERT_NE(board->Saw(1), nullptr);
    ASSERT_NE(board->Saw(2), nullptr);
    ASSERT_EQ(board->Fans().Count(), 2);
    ASSERT_EQ(board->Judges().Count(), 3);
    ASSERT_NE(board->GetBell(), nullptr);
    PlayToTheGoal(*board);

    EXPECT_FALSE(board->Hammer()->Hidden());
    EXPECT_TRUE(board->Hammer()->Chasing());
    EXPECT_GE(board->Hammer()->Strikes(), 1);
    EXPECT_GT(board->Fans().Get(0)->Pushes() + board->Fans().Get(1)->Pushes(), 0);
    EXPECT_EQ(Fallen(board->Bridges(1)), 1);
    EXPECT_EQ(Fallen(board->Bridges(2)), 1);
    for (int32_t i = 0; i < board->Judges().Count(); ++i) EXPECT_FALSE(board->Judges().Get(i)->Idle());
    EXPECT_GE(board->GetBell()->Rings(), 1);
    // A time trial rings the bell but gives no time.
    EXPECT_EQ(mGame->Record(0)->mPendingTime, 0);
}

TEST_F(ExpertPlay, AtPipsqueakThereIsNoHammerNorSawAndEveryBridgeStands) {
    BoardLevel5* board = StartAt(GameApp::kPipsqueak);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Hammer(), nullptr);
    EXPECT_EQ(board->Saw(1), nullptr);
    EXPECT_EQ(board->Saw(2), nullptr);
    EXPECT_EQ(board->Fans().Count(), 0);
    EXPECT_EQ(board->Bridges(1).Count(), 2);
    EXPECT_EQ(board->Bridges(2).Count(), 2);
    PlayToTheGoal(*board);
    EXPECT_EQ(Fallen(board->Bridges(1)) + Fallen(board->Bridges(2)), 0);
}

}  // namespace
}  // namespace gametest
