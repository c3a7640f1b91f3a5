// Every race rolled from its start to its goal along its route: as a race
// of a one-player tournament at each difficulty, of a mirror tournament
// (the picture flipped left to right, and the steering with it), and as a
// time trial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"
#include "game/core/Tournament.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

enum class Mode { kTimeTrial, kPipsqueak, kNormal, kFrenzied, kMirror };

struct RaceRun {
    int race;
    Mode mode;
};

std::string RunName(const ::testing::TestParamInfo<RaceRun>& info) {
    static const char* const names[] = {"TimeTrial", "Pipsqueak", "Normal", "Frenzied", "Mirror"};
    return "Race" + std::to_string(info.param.race) + names[int(info.param.mode)];
}

class EveryRacePlay : public CourseDriver, public ::testing::WithParamInterface<RaceRun> {};

TEST_P(EveryRacePlay, TheRaceIsRolledAlongItsRouteToItsGoal) {
    const RaceRun& run = GetParam();
    Board* board = nullptr;
    switch (run.mode) {
        case Mode::kTimeTrial: board = StartTrial(run.race); break;
        case Mode::kPipsqueak: board = StartTournamentRace(run.race, GameApp::kPipsqueak); break;
        case Mode::kNormal: board = StartTournamentRace(run.race, GameApp::kNormal); break;
        case Mode::kFrenzied: board = StartTournamentRace(run.race, GameApp::kFrenzied); break;
        case Mode::kMirror:
            mGame->mMirror = true;
            board = StartTournamentRace(run.race, GameApp::kNormal);
            EXPECT_TRUE(mGame->mGraphics->mMirror);
            break;
    }
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, run.race);
    EXPECT_TRUE(RollToGoal()) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

std::vector<RaceRun> AllRuns() {
    std::vector<RaceRun> runs;
    for (int race = 1; race <= Tournament::kRaceCount; ++race)
        for (Mode mode : {Mode::kTimeTrial, Mode::kPipsqueak, Mode::kNormal, Mode::kFrenzied, Mode::kMirror})
            runs.push_back({race, mode});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Races, EveryRacePlay, ::testing::ValuesIn(AllRuns()), RunName);

}  // namespace
}  // namespace gametest
