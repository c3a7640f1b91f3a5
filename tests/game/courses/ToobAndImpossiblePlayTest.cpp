// The Toob and Impossible races played in the running game, steered with
// the arrow keys from the start to the goal through the obstacles on the
// way: as races of a tournament at Pipsqueak and at Frenzied (the run is
// moved on to the race from its first hub), and the Impossible race as a
// time trial too.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/BlockDawg.h"
#include "game/courses/BoardLevel8.h"
#include "game/courses/BoardLevelImpossible.h"
#include "game/courses/Gear.h"
#include "game/courses/Saw.h"
#include "game/courses/Spinny.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TourneyMenu.h"
#include "game/screens/Win.h"
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

class LatePlay : public CourseDriver, public testing::WithParamInterface<int> {
protected:
    // A one-player tournament at the difficulty, taken from its first hub
    // straight to the race.
    Board* StartTournamentRace(int raceNumber, int difficulty) {
        ToMainMenu();
        mGame->mDifficulty = difficulty;
        mGame->mTwoPlayer = false;
        mGame->StartTournament();
        EXPECT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }, 10000));
        if (!mGame->mRun) return nullptr;
        mGame->mRun->mRaceNumber = raceNumber - 1;
        Choose(Find<TourneyMenu>(), "PLAY");
        Board* board = WaitForTheStart();
        EXPECT_EQ(mGame->mRun->mRaceNumber, raceNumber);
        EXPECT_EQ(mGame->mDifficulty, difficulty);
        return board;
    }

};

TEST_P(LatePlay, TheToobRaceIsRolledThroughItsTubesToTheGoal) {
    const int difficulty = GetParam();
    auto* board = dynamic_cast<BoardLevel8*>(StartTournamentRace(BoardLevel8::kRaceNumber, difficulty));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "TOOB RACE");
    const bool hard = difficulty != GameApp::kPipsqueak;
    EXPECT_EQ(board->BigSaw() != nullptr, hard);

    Spinny* spinny = nullptr;
    std::vector<BlockDawg*> dawgs;
    for (int32_t k = 0; k < board->mObjects.Count(); ++k) {
        if (auto* s = dynamic_cast<Spinny*>(board->mObjects.Get(k))) spinny = s;
        if (auto* d = dynamic_cast<BlockDawg*>(board->mObjects.Get(k))) dawgs.push_back(d);
    }
    ASSERT_NE(spinny, nullptr);
    bool rode = false, branched = false;
    float lastZ = 0;
    auto probe = [&] {
        Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return;
        rode = rode || spinny->Rides(ball);
        // The branch shoots the ball ahead: a jump forward in one slice.
        if (ball->mPosition.z - lastZ > 250.0f) branched = true;
        lastZ = ball->mPosition.z;
    };
    EXPECT_TRUE(RollToGoal(180000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(rode) << "the spinning disc never carried the ball";
    EXPECT_TRUE(branched) << "no branch shot the ball ahead";
    if (hard) {
        // The (A) branch set the big saw going; the ball passed every block.
        EXPECT_TRUE(board->BigSaw()->mAlert);
        EXPECT_GT(board->BigSaw()->PathPosition(), 0.0f);
        EXPECT_EQ(dawgs.size(), 3u);
        for (BlockDawg* d : dawgs) EXPECT_TRUE(d->Smashed());
    } else {
        EXPECT_TRUE(dawgs.empty());
    }
    // On to the hub of the next race.
    EXPECT_TRUE(PastThePanels([this] { return Find<TourneyMenu>() != nullptr && !LiveBoard(); }));
    EXPECT_EQ(mGame->mRun->mRaceNumber, BoardLevel8::kRaceNumber);
}

TEST_P(LatePlay, TheImpossibleRaceIsRolledOverItsMachineryToTheGoal) {
    const int difficulty = GetParam();
    auto* board =
        dynamic_cast<BoardLevelImpossible*>(StartTournamentRace(BoardLevelImpossible::kRaceNumber, difficulty));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mTitle, "IMPOSSIBLE RACE");
    EXPECT_TRUE(board->mLastCourse);
    std::vector<Spinny*> rotators;
    Gear* touchGear = nullptr;
    for (int32_t k = 0; k < board->mObjects.Count(); ++k) {
        if (auto* s = dynamic_cast<Spinny*>(board->mObjects.Get(k))) rotators.push_back(s);
        if (auto* g = dynamic_cast<Gear*>(board->mObjects.Get(k)); g && g->mTouch) touchGear = g;
    }
    ASSERT_EQ(rotators.size(), 2u);
    ASSERT_NE(touchGear, nullptr);
    bool rode = false, eased = false, carriedByGear = false;
    auto probe = [&] {
        Ball* ball = mGame->Record(0)->mBall;
        if (!ball) return;
        for (Spinny* r : rotators) rode = rode || r->Rides(ball);
        carriedByGear = carriedByGear || touchGear->Rides(ball);
        eased = eased || ball->mGravityCap == BoardLevelImpossible::kEasedGravityCap;
    };
    EXPECT_TRUE(RollToGoal(180000, probe)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(rode) << "no rotator carried the ball";
    EXPECT_TRUE(carriedByGear) << "the big cog never carried the ball";
    EXPECT_TRUE(eased) << "the ramp never eased the ball's gravity";
    EXPECT_EQ(mGame->Record(0)->mBall->mGravityCap, Ball::kDefaultGravityCap);
    // The last course of a tournament ends at the winner screen.
    EXPECT_TRUE(PastThePanels([this] { return Find<Win>() != nullptr; }));
}

TEST_F(LatePlay, TheImpossibleRaceAsATimeTrialEndsBackAtThePicker) {
    auto* board = dynamic_cast<BoardLevelImpossible*>(StartTrial(BoardLevelImpossible::kRaceNumber));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(RollToGoal(180000)) << mRoute.Where();
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(PastThePanels([this] { return Find<TimeTrialMenu>() != nullptr && !LiveBoard(); }));
    EXPECT_EQ(Find<Win>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LatePlay, testing::Values(int(GameApp::kPipsqueak), int(GameApp::kFrenzied)),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == GameApp::kPipsqueak ? std::string("Pipsqueak")
                                                                      : std::string("Frenzied");
                         });

}  // namespace
}  // namespace gametest
