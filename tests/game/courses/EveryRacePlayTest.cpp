// Every race rolled from its start to its goal along its route, as a race
// of a one-player tournament at each difficulty and as a time trial.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/core/GameApp.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

constexpr int kTimeTrial = -1;

struct RaceRun {
    int race;
    int difficulty;  // or kTimeTrial
};

std::string RunName(const ::testing::TestParamInfo<RaceRun>& info) {
    static const char* const names[] = {"Pipsqueak", "Normal", "Frenzied"};
    return "Race" + std::to_string(info.param.race) +
           (info.param.difficulty == kTimeTrial ? std::string("TimeTrial") : names[info.param.difficulty]);
}

class EveryRacePlay : public CourseDriver, public ::testing::WithParamInterface<RaceRun> {};

TEST_P(EveryRacePlay, TheRaceIsRolledAlongItsRouteToItsGoal) {
    const RaceRun& run = GetParam();
    Board* board = run.difficulty == kTimeTrial ? StartTrial(run.race) : StartTournamentRace(run.race, run.difficulty);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(RollToGoal()) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
}

std::vector<RaceRun> AllRuns() {
    std::vector<RaceRun> runs;
    for (int race = 1; race <= 15; ++race)
        for (int d : {kTimeTrial, int(GameApp::kPipsqueak), int(GameApp::kNormal), int(GameApp::kFrenzied)})
            runs.push_back({race, d});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(Races, EveryRacePlay, ::testing::ValuesIn(AllRuns()), RunName);

}  // namespace
}  // namespace gametest
