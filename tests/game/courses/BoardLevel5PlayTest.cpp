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
#include "tests/game/CourseDriver.h"

namespace gametest {
namespace {

class ExpertPlay : public CourseDriver {
protected:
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

    // From the start to the goal, waiting before each gap until its saw has
    // cut (when there is a saw) and crossing by a bridge still standing.
    void PlayToTheGoal(BoardLevel5& board) {
        EXPECT_TRUE(RollToGoal(240000)) << mRoute.Where();
        EXPECT_TRUE(board.mGoalReached);
    }

    static int Fallen(const TypedList<Bridge>& bridges) {
        int n = 0;
        for (int32_t i = 0; i < bridges.Count(); ++i) n += !bridges.Get(i)->Standing();
        return n;
    }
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
