// The Master race played in the running game, as a race of a tournament at
// Pipsqueak and at Frenzied and as a time trial, steered with
// the arrow keys from the start to the goal: past the bumpers, through the
// hammer's plaza, by the walking blocks and up through the launcher; at
// Frenzied the hammer rises, throws the bridges over and strikes, at
// Pipsqueak it never comes and every cylinder lies flat from the start.

#include <ostream>
#include <string>
#include <vector>

#include "game/core/Ball.h"
#include "game/core/GameApp.h"
#include "game/courses/BBridge.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/BoardLevel10.h"
#include "game/courses/Bonk.h"
#include "game/courses/MasterPopCylinder.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

struct MasterCase {
    const char* name;
    int difficulty;
    bool timeTrial;  // a time trial runs at Normal, whatever the setting
};

void PrintTo(const MasterCase& c, std::ostream* out) { *out << c.name; }

class MasterPlay : public CourseDriver, public ::testing::WithParamInterface<MasterCase> {
protected:
    template <class T>
    static std::vector<T*> All(Board& board) {
        std::vector<T*> found;
        for (int32_t k = 0; k < board.mObjects.Count(); ++k)
            if (auto* t = dynamic_cast<T*>(board.mObjects.Get(k))) found.push_back(t);
        return found;
    }
};

TEST_P(MasterPlay, TheMasterRaceIsRolledFromItsStartToItsGoal) {
    const MasterCase& c = GetParam();
    Board* live = c.timeTrial ? StartTrial(BoardLevel10::kRaceNumber, c.difficulty)
                              : StartTournamentRace(BoardLevel10::kRaceNumber, c.difficulty);
    auto* board = dynamic_cast<BoardLevel10*>(live);
    ASSERT_NE(board, nullptr);
    const bool hard = mGame->mDifficulty != GameApp::kPipsqueak;
    EXPECT_EQ(hard, c.difficulty != GameApp::kPipsqueak || c.timeTrial);
    EXPECT_EQ(board->mTitle, "MASTER RACE");
    EXPECT_EQ(board->Hammer() != nullptr, hard);
    EXPECT_EQ(All<BlockDawg>(*board).size(), hard ? 2u : 0u);
    const std::vector<MasterPopCylinder*> cylinders = All<MasterPopCylinder>(*board);
    ASSERT_EQ(cylinders.size(), 6u);
    for (MasterPopCylinder* c : cylinders) EXPECT_EQ(c->mPopped, !hard);
    ASSERT_NE(board->TippingBridge(1), nullptr);
    ASSERT_NE(board->TippingBridge(2), nullptr);
    EXPECT_EQ(board->TwoPlayerBridge(), nullptr);

    bool launched = false;
    float lastZ = 0;
    auto probe = [&] {
        Ball* ball = PlayerBall();
        if (!ball) return;
        // The launcher puts the ball far ahead and high in one slice.
        if (ball->mPosition.z - lastZ > 200.0f) launched = true;
        lastZ = ball->mPosition.z;
    };
    EXPECT_TRUE(RollToGoal(180000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(launched) << "the launcher never blasted the ball ahead";
    if (hard) {
        EXPECT_FALSE(board->Hammer()->Hidden());
        EXPECT_TRUE(board->Hammer()->Chasing());
        // Called up, the hammer threw both bridges over.
        EXPECT_TRUE(board->TippingBridge(1)->mTipping);
        EXPECT_TRUE(board->TippingBridge(2)->mTipping);
        for (BlockDawg* d : All<BlockDawg>(*board)) EXPECT_TRUE(d->Smashed());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, MasterPlay,
                         testing::Values(MasterCase{"TournamentAtPipsqueak", GameApp::kPipsqueak, false},
                                         MasterCase{"TournamentAtFrenzied", GameApp::kFrenzied, false},
                                         MasterCase{"TimeTrial", GameApp::kPipsqueak, true}),
                         [](const testing::TestParamInfo<MasterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
