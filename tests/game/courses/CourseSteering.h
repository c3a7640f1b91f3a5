#pragma once
// Plays a course in the running game as a player would in a time trial:
// the arrow keys steer the ball toward the next point of a route.

#include <cmath>
#include <functional>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/TourneyMenu.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {

class CourseSteering : public MenuFixture {
protected:
    static constexpr int kScanUp = 200;
    static constexpr int kScanLeft = 203;
    static constexpr int kScanRight = 205;
    static constexpr int kScanDown = 208;

    Board* LiveBoard() const { return Find<Board>(); }
    Ball* PlayerBall() const { return mGame->Record(0)->mBall; }

    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }

    // The time trial of the race at the difficulty, counted down and started.
    Board* StartTrial(int raceNumber, int difficulty) {
        ToMainMenu();
        mGame->mDifficulty = difficulty;
        mGame->StartTimeTrial(raceNumber - 1);
        EXPECT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
        Board* board = LiveBoard();
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // The race in a one-player tournament at the difficulty, begun from the
    // hub as if the races before it had been run.
    Board* StartTournamentRace(int raceNumber, int difficulty) {
        ToMainMenu();
        mGame->mDifficulty = difficulty;
        mGame->StartTournament();
        EXPECT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
        if (TourneyMenu* hub = Find<TourneyMenu>()) hub->Kill();
        if (!mGame->mRun) return nullptr;
        mGame->mRun->mRaceNumber = raceNumber - 1;
        mGame->mRun->NextRace(false);
        EXPECT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
        Board* board = LiveBoard();
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // Holds the keys that roll the ball toward the point (the race camera
    // looks along (-1, 0, 1)), allowing for its speed.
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

    // Steers along the waypoints until the goal is reached (true) or the
    // time runs out; the probe sees the game every slice.
    bool Steer(const std::vector<Vec3>& route, uint32_t limitMs, const std::function<void()>& probe = {}) {
        PlayerRecord* player = mGame->Record(0);
        size_t next = 0;
        for (uint32_t spent = 0; spent < limitMs && !player->mFinished; spent += 25) {
            if (Ball* ball = player->mBall) {
                while (next + 1 < route.size() && Apart(route[next], ball->mPosition) < 90.0f) ++next;
                SteerToward(route[next]);
            }
            RunFor(25);
            if (probe) probe();
        }
        SetKeys(false, false, false, false);
        return player->mFinished;
    }

    // Steers until the ball is within reach of the point.
    bool Reach(const Vec3& at, float within, uint32_t limitMs, const std::function<void()>& probe = {}) {
        for (uint32_t spent = 0; spent < limitMs; spent += 25) {
            Ball* ball = PlayerBall();
            if (ball && Apart(ball->mPosition, at) < within) return true;
            SteerToward(at);
            RunFor(25);
            if (probe) probe();
        }
        return false;
    }
};

}  // namespace gametest
