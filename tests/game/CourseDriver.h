#pragma once
// Plays a course in the running game as a player does: the race is started
// (a time trial, or a race of a one-player tournament), and the arrow keys
// roll the ball toward a point or along a route of points.
//
// Steering runs the main loop in slices that carry its schedule on from one
// to the next, so the board steps at the game's own rate (91 steps a second)
// whatever the slice. RunFor starts the schedule afresh in every slice: the
// first step falls due 6 ms into it, the wait the last slice had begun is
// lost, and the board's clock (it counts steps) drifts from the test's. In
// 25 or 50 ms slices that is 80 steps a second, in 10 ms ones 100, in 100 ms
// ones 90, and a slice of 6 ms or less runs no step at all.

#include <cmath>
#include <functional>
#include <vector>

#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/TourneyMenu.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {

// What counts as passing a point of a route.
struct RouteRule {
    // A point is passed once the ball is this near it (across the ground).
    float passWithin = 90.0f;
    // True: the route is done once its last point is passed, goal or not.
    // False: the last point is steered for until the player finishes.
    bool endAtLastPoint = false;
    // A further test for a point passed (a branch that shoots the ball
    // ahead of it, say).
    std::function<bool(const Vec3& point, const Vec3& ball)> alsoPassed;
};

class CourseDriver : public MenuFixture {
protected:
    static constexpr int kScanUp = 200;
    static constexpr int kScanLeft = 203;
    static constexpr int kScanRight = 205;
    static constexpr int kScanDown = 208;
    static constexpr uint32_t kSliceMs = 25;

    Board* LiveBoard() const { return Find<Board>(); }
    Ball* PlayerBall() const { return mGame->Record(0)->mBall; }

    void SetKeys(bool up, bool down, bool left, bool right) {
        platform::inputscript::SetKey(kScanUp, up);
        platform::inputscript::SetKey(kScanDown, down);
        platform::inputscript::SetKey(kScanLeft, left);
        platform::inputscript::SetKey(kScanRight, right);
    }
    void ReleaseKeys() { SetKeys(false, false, false, false); }

    // Steps the menu's selection down to the entry and takes it.
    void Choose(SimpleMenu* menu, const char* id) {
        ASSERT_NE(menu, nullptr) << "no menu to choose " << id << " on";
        for (int k = 0; k < 12 && Selected(menu) != id; ++k) TapKey(kScanDown);
        ASSERT_EQ(Selected(menu), id);
        TapKey(kScanEnterKey);
    }

    // Presses on past the race-end panels (a key each) until the condition
    // holds; false when it did not within the limit.
    bool PastThePanels(const std::function<bool()>& until, uint32_t limitMs = 90000, uint32_t sliceMs = 100) {
        return RunUntil(
            [&] {
                if (until()) return true;
                if (Board* board = LiveBoard(); board && board->mOverlays.Count() > 0) TapKey(kScanEnterKey);
                return false;
            },
            limitMs, sliceMs);
    }

    // Runs the main loop on from where the last slice left its schedule.
    void Play(uint32_t ms) {
        mGame->mQuit = false;
        mGame->RunSlice(ms);
        mGame->mQuit = false;
    }

    // Plays on until the condition holds (true) or the time runs out.
    bool PlayUntil(const std::function<bool()>& done, uint32_t limitMs, uint32_t sliceMs = kSliceMs) {
        for (uint32_t spent = 0; spent < limitMs; spent += sliceMs) {
            if (done()) return true;
            Play(sliceMs);
        }
        return done();
    }

    // Holds the keys that roll the ball toward the point (the race camera
    // looks along (-1, 0, 1), so "up" rolls that way and "right" along
    // (1, 0, 1)), aiming where the ball will be a few steps on so it does
    // not sail past.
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

    // Steers toward the point until the condition holds (true) or the time
    // runs out; the probe sees the game after every slice.
    bool SteerUntil(const Vec3& at, uint32_t limitMs, const std::function<bool()>& done,
                    const std::function<void()>& probe = {}, uint32_t sliceMs = kSliceMs) {
        for (uint32_t spent = 0; spent < limitMs; spent += sliceMs) {
            if (done()) return true;
            SteerToward(at);
            Play(sliceMs);
            if (probe) probe();
        }
        return done();
    }

    // Steers until the ball is within reach of the point, across the ground.
    bool Reach(const Vec3& at, float within, uint32_t limitMs, const std::function<void()>& probe = {}) {
        return SteerUntil(
            at, limitMs,
            [&] {
                Ball* ball = PlayerBall();
                return ball && Apart(ball->mPosition, at) < within;
            },
            probe);
    }

    // Steers along the route, on from each point passed (a respawned ball
    // goes on from the point it is near), until the player finishes or, as
    // the rule says, the last point is passed. The keys are let go at the
    // end. True when the route was done.
    bool FollowRoute(const std::vector<Vec3>& route, uint32_t limitMs, const RouteRule& rule = {},
                     const std::function<void()>& probe = {}) {
        PlayerRecord* player = mGame->Record(0);
        const size_t last = route.empty() ? 0 : route.size() - 1;
        const size_t end = rule.endAtLastPoint ? route.size() : last;
        auto passed = [&](const Vec3& point, const Vec3& ball) {
            return Apart(point, ball) < rule.passWithin || (rule.alsoPassed && rule.alsoPassed(point, ball));
        };
        size_t next = 0;
        for (uint32_t spent = 0; spent < limitMs && !player->mFinished; spent += kSliceMs) {
            if (Ball* ball = player->mBall) {
                while (next < end && passed(route[next], ball->mPosition)) ++next;
                if (next == route.size()) break;
                SteerToward(route[next]);
            }
            Play(kSliceMs);
            if (probe) probe();
        }
        ReleaseKeys();
        return player->mFinished || (rule.endAtLastPoint && next == route.size());
    }

    // Steers along the route to the goal; true once the player finished.
    bool Steer(const std::vector<Vec3>& route, uint32_t limitMs, const std::function<void()>& probe = {}) {
        return FollowRoute(route, limitMs, RouteRule(), probe);
    }

    // The board's safe spots from the one numbered `first`, in the order a
    // ball meets them, then the goal.
    static std::vector<Vec3> SpotsFrom(Board& board, int first, const Vec3& goal) {
        std::vector<Vec3> route;
        for (int32_t k = first; k < board.mSafeSpots.Count(); ++k) route.push_back(board.mSafeSpots.Get(k)->mPosition);
        route.push_back(goal);
        return route;
    }

    // The race's board once it is built, counted down and started.
    Board* WaitForTheStart() {
        EXPECT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
        Board* board = LiveBoard();
        if (board) {
            EXPECT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
        }
        return board;
    }

    // The time trial of the race (numbered from 1), started.
    Board* StartTrial(int raceNumber) {
        ToMainMenu();
        mGame->StartTimeTrial(raceNumber - 1);
        return WaitForTheStart();
    }

    // The time trial of the race at the difficulty, started.
    Board* StartTrial(int raceNumber, int difficulty) {
        ToMainMenu();
        mGame->mDifficulty = difficulty;
        mGame->StartTimeTrial(raceNumber - 1);
        return WaitForTheStart();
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
        return WaitForTheStart();
    }
};

}  // namespace gametest
