#pragma once
// Plays a course in the running game as a player does: the race is started
// (a time trial, or a race of a one-player tournament), and the arrow keys
// roll the ball toward a point, along a route of points, or along the
// race's own route (RaceRoutes.h) to its goal.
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
#include <string>
#include <vector>

#include "framework/geometry/MeshWorldData.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/TourneyMenu.h"
#include "tests/game/RaceRoutes.h"
#include "tests/game/screens/MenuHarness.h"

namespace gametest {

class CourseDriver : public MenuFixture {
protected:
    static constexpr int kScanUp = 200;
    static constexpr int kScanLeft = 203;
    static constexpr int kScanRight = 205;
    static constexpr int kScanDown = 208;
    static constexpr uint32_t kSliceMs = 25;

    static_assert(kSliceMs == RaceRoute::kSliceMs);

    Board* LiveBoard() const { return Find<Board>(); }
    Ball* PlayerBall() const { return mGame->Record(0)->mBall; }

    // Player n + 1 steered with these keys.
    Rider Player(int index = 0, SteerKeys keys = kArrowKeys) const { return Rider{mGame->Record(index), keys}; }

    void SetKeys(bool up, bool down, bool left, bool right) { Player().Hold(up, down, left, right); }
    void ReleaseKeys() { SetKeys(false, false, false, false); }

    // Steps the menu's selection down to the entry and takes it.
    // It steps as far down as the longest list (a race picker holds
    // sixteen entries).
    void Choose(SimpleMenu* menu, const char* id) {
        ASSERT_NE(menu, nullptr) << "no menu to choose " << id << " on";
        for (int k = 0; k < 24 && Selected(menu) != id; ++k) TapKey(kScanDown);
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

    // Holds the keys that roll player 1's ball toward the point.
    void SteerToward(const Vec3& target) { Player().SteerToward(target); }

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

    // The live race's route for player n + 1, steered with these keys.
    RaceRoute RouteFor(int index = 0, SteerKeys keys = kArrowKeys) {
        Board* board = LiveBoard();
        return board ? RouteOf(*board, Player(index, keys)) : RaceRoute();
    }

    // Rides the routes together, a slice at a time, until each is over or
    // the time runs out; the probe sees the game after every slice. True
    // when every route was ridden to its end: its last leg done, or the
    // race over for its player (RaceRoute::ReachedGoal tells which).
    //
    // The frames of a ride are drawn, but the recording device keeps none
    // of their calls (a test reads the frames after it): keeping them costs
    // more than the whole race.
    bool Ride(const std::vector<RaceRoute*>& routes, uint32_t limitMs, const std::function<void()>& probe = {}) {
        if (platform::HeadlessRenderDevice* device = Recorder()) device->SetRecording(false);
        for (uint32_t spent = 0; spent < limitMs; spent += kSliceMs) {
            bool going = false;
            for (RaceRoute* route : routes) going = route->Steer() || going;
            if (!going) break;
            Play(kSliceMs);
            if (probe) probe();
        }
        if (platform::HeadlessRenderDevice* device = Recorder()) device->SetRecording(mRecordDraws);
        bool done = true;
        for (RaceRoute* route : routes) {
            route->GetRider().LetGo();
            done = done && route->Over() && !route->GaveUp();
        }
        return done;
    }
    bool Ride(RaceRoute& route, uint32_t limitMs, const std::function<void()>& probe = {}) {
        return Ride(std::vector<RaceRoute*>{&route}, limitMs, probe);
    }

    // Rolls player 1's ball along the live race's route to its goal; true
    // once the ball reached it (not when the time ran out first). mRoute
    // keeps the route, for a failure message (mRoute.Where()).
    bool RollToGoal(uint32_t limitMs = 240000, const std::function<void()>& probe = {}) {
        mRoute = RouteFor();
        return Ride(mRoute, limitMs, probe) && mRoute.ReachedGoal();
    }

    // Rolls player 1's ball along the stretch of the live race's route from
    // the leg named `from` to the one before `until` ("" for the start, and
    // for the goal); true when the stretch was ridden (to the goal, for the
    // last one).
    bool RollBetween(const std::string& from, const std::string& until, uint32_t limitMs = 120000,
                     const std::function<void()>& probe = {}) {
        mRoute = RouteFor();
        if (!from.empty()) {
            EXPECT_TRUE(mRoute.Has(from)) << "the route has no leg " << from;
            mRoute.From(from);
        }
        if (!until.empty()) {
            EXPECT_TRUE(mRoute.Has(until)) << "the route has no leg " << until;
            mRoute.Until(until);
        }
        return Ride(mRoute, limitMs, probe) && (!until.empty() || mRoute.ReachedGoal());
    }

    // Whether the recording device keeps the calls of the frames drawn
    // outside a ride.
    void RecordDraws(bool on) {
        mRecordDraws = on;
        if (platform::HeadlessRenderDevice* device = Recorder()) device->SetRecording(on);
    }

    // The recording device the game draws on; null on a real one.
    platform::HeadlessRenderDevice* Recorder() const {
        return mGame->mGraphics ? dynamic_cast<platform::HeadlessRenderDevice*>(mGame->mGraphics->Device()) : nullptr;
    }

    RaceRoute mRoute;
    bool mRecordDraws = true;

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
