#pragma once
// Plays a race course in the running game as a player plays a time trial:
// the difficulty is the test's parameter, the ball is steered with the
// arrow keys.

#include <gtest/gtest.h>

#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "tests/game/CourseDriver.h"
#include "tests/game/courses/ObstacleFixtures.h"

namespace gametest {

using obstacles::First;

class RacePlay : public CourseDriver, public ::testing::WithParamInterface<int> {
public:
    // The parameter that plays the race as a time trial (always at Normal)
    // rather than as a tournament race at a difficulty.
    static constexpr int kTimeTrial = -1;

protected:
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
        return dynamic_cast<B*>(CourseDriver::StartTrial(B::kRaceNumber));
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
        auto* board = dynamic_cast<B*>(WaitForTheStart());
        EXPECT_EQ(mGame->mDifficulty, GetParam());
        return board;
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
