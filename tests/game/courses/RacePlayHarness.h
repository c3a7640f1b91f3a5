#pragma once
// Plays a race course in the running game as a player plays a time trial:
// the difficulty is the test's parameter, the ball is steered with the
// arrow keys.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {

constexpr int kScanUp = 200;
constexpr int kScanLeft = 203;
constexpr int kScanRight = 205;
constexpr int kScanDown = 208;

class RacePlay : public MenuFixture, public ::testing::WithParamInterface<int> {
public:
    // The parameter that plays the race as a time trial (always at Normal)
    // rather than as a tournament race at a difficulty.
    static constexpr int kTimeTrial = -1;

protected:
    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }

    bool TimeTrial() const { return GetParam() == kTimeTrial; }
    int Difficulty() const { return TimeTrial() ? GameApp::kNormal : GetParam(); }

    // The race as the test's parameter says, its board counted down and
    // started.
    template <class B>
    B* StartRace() {
        return TimeTrial() ? StartTrial<B>() : StartTournamentRace<B>();
    }

    // The time trial of the race.
    template <class B>
    B* StartTrial() {
        ToMainMenu();
        mGame->StartTimeTrial(B::kRaceNumber - 1);
        EXPECT_TRUE(RunUntil([this] { return Find<Board>() != nullptr; }, 10000));
        auto* board = dynamic_cast<B*>(Find<Board>());
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // The race as the next race of a one-player tournament at the test's
    // difficulty (time trials always run at Normal), started.
    template <class B>
    B* StartTournamentRace() {
        ToMainMenu();
        for (int k = 0; k < PlayerRecord::kPlayerCount; ++k) mGame->Record(k)->mInactive = k != 0;
        mGame->mDifficulty = GetParam();
        delete mGame->mRun;
        mGame->mRun = new Tournament(mGame.get(), false);
        mGame->mRun->mRaceNumber = B::kRaceNumber - 1;
        mGame->mRun->NextRace(false);
        EXPECT_TRUE(RunUntil([this] { return Find<Board>() != nullptr; }, 10000));
        auto* board = dynamic_cast<B*>(Find<Board>());
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        EXPECT_EQ(mGame->mDifficulty, GetParam());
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

    // Steers toward the point until the test holds, in slices of 25 ms; the
    // probe sees the board each slice.
    bool SteerUntil(const Vec3& at, uint32_t limitMs, const std::function<bool()>& done,
                    const std::function<void()>& probe = {}) {
        for (uint32_t spent = 0; spent < limitMs; spent += 25) {
            if (done()) return true;
            SteerToward(at);
            RunFor(25);
            if (probe) probe();
        }
        return done();
    }

    // Steers through the points in turn (each passed within 90) and on to
    // the last until the player finishes. True once finished.
    bool SteerToGoal(const std::vector<Vec3>& route, uint32_t limitMs, const std::function<void()>& probe = {}) {
        PlayerRecord* player = mGame->Record(0);
        for (size_t i = 0; i + 1 < route.size(); ++i)
            SteerUntil(route[i], limitMs, [&] { return player->mFinished || Apart(PlayerBall()->mPosition, route[i]) < 90; },
                       probe);
        SteerUntil(route.back(), limitMs, [&] { return player->mFinished; }, probe);
        SetKeys(false, false, false, false);
        return player->mFinished;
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

inline const char* DifficultyName(const ::testing::TestParamInfo<int>& info) {
    switch (info.param) {
        case RacePlay::kTimeTrial: return "TimeTrial";
        case GameApp::kPipsqueak: return "Pipsqueak";
        case GameApp::kNormal: return "Normal";
        default: return "Frenzied";
    }
}

// A time trial, and tournament races at the easiest and hardest difficulty.
inline auto RacePlayModes() {
    return ::testing::Values(RacePlay::kTimeTrial, int(GameApp::kPipsqueak), int(GameApp::kFrenzied));
}

}  // namespace gametest
