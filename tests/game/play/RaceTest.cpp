// Whole races as a player plays them: from the title through the menus to
// the Warm-Up course, steered with the arrow keys along its route to the
// goal, then the race-end screens.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "PlayHarness.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/geometry/Mover.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/DifficultyMenu.h"
#include "game/screens/GameMenu.h"
#include "game/screens/GoalReachedOverlay.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TourneyMenu.h"
#include "platform/headless/HeadlessRenderDevice.h"

namespace gametest {
namespace {

class RaceTest : public PlayFixture {};

TEST_F(RaceTest, APipsqueakTournamentsFirstRaceIsRacedFromTheTitleToTheGoalAndItsTally) {
    ToMainMenu();
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "1PT");
    Choose(Find<DifficultyMenu>(), "EASY");
    EXPECT_EQ(mGame->mDifficulty, GameApp::kPipsqueak);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr || LiveBoard() != nullptr; }, 10000));
    if (TourneyMenu* hub = Find<TourneyMenu>()) Choose(hub, "PLAY");
    ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));

    Board* board = LiveBoard();
    ASSERT_NE(mGame->mRun, nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 1);
    PlayerRecord* player = mGame->Record(0);
    ASSERT_NE(player->mBall, nullptr);
    // No enemies or traps at Pipsqueak.
    EXPECT_EQ(board->mBadBalls.Count(), 0);
    EXPECT_EQ(board->mMousetraps.Count(), 0);

    // The countdown runs before the clock does.
    const int32_t allowance = player->mTime;
    EXPECT_GT(allowance, 0);
    ASSERT_TRUE(RunUntil([board] { return board->mStarted; }, 15000));
    EXPECT_FALSE(board->mWhistlePending);

    ASSERT_TRUE(RollToGoal(120000)) << "the ball did not reach the goal; it is at " << player->mBall->mPosition.x
                                      << ", " << player->mBall->mPosition.z;
    EXPECT_TRUE(board->mGoalReached);
    EXPECT_TRUE(player->mWonRace);
    EXPECT_GT(player->mTime, 0);
    EXPECT_LT(player->mTime, allowance);

    // The clock stopped at the goal, and the heads-up display shows what
    // the run's record holds.
    const std::vector<std::string> texts = TextsOfNextFrames();
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", player->mTime / 100);
    char tenths[16];
    std::snprintf(tenths, sizeof tenths, ".%.1d", (player->mTime / 10) % 10);
    char score[16];
    std::snprintf(score, sizeof score, "%.6d", int32_t(player->mScore));
    EXPECT_TRUE(Shows(texts, seconds)) << seconds;
    EXPECT_TRUE(Shows(texts, tenths)) << tenths;
    EXPECT_TRUE(Shows(texts, "Score"));
    EXPECT_TRUE(Shows(texts, score)) << score;

    // The score tally, then the fade to the tournament hub of race 2.
    ASSERT_TRUE(RunUntil([this] { return Find<Board>() && Find<Board>()->mOverlays.Count() > 0; }, 10000));
    const int32_t falls = player->mFalls;
    const int32_t timeLeft = player->mTime;
    ASSERT_TRUE(RunUntil(
        [this] {
            if (Find<TourneyMenu>()) return true;
            TapKey(kScanEnter);
            return false;
        },
        90000, 200));
    EXPECT_EQ(LiveBoard(), nullptr);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 1);
    EXPECT_EQ(mGame->mRun->mTimeAfter[1], player->mTime);
    EXPECT_EQ(player->mPendingTime, player->mTime);
    EXPECT_GE(player->mTime, timeLeft);
    EXPECT_EQ(player->mFalls, falls);
}


TEST_F(RaceTest, ATimeTrialRecordsAGhostThatTheSecondAttemptReplays) {
    ToMainMenu();
    Choose(Main(), "PLAY");
    Choose(Find<GameMenu>(), "1PTT");
    Choose(Find<TimeTrialMenu>(), "0");
    ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
    Board* first = LiveBoard();
    PlayerRecord* player = mGame->Record(0);
    // Nothing to race against yet.
    EXPECT_EQ(first->mGhostBall, nullptr);
    ASSERT_NE(mGame->mCurrentGhost, nullptr);
    ASSERT_TRUE(RunUntil([first] { return first->mStarted; }, 15000));
    EXPECT_EQ(player->mTime, 1);  // a time trial counts up from the start

    ASSERT_TRUE(RollToGoal(120000));
    const int32_t goalTime = player->mTime;
    EXPECT_EQ(mGame->mCurrentGhost->mTime, goalTime);
    const std::vector<std::string> texts = TextsOfNextFrames();
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%d", goalTime / 100);
    EXPECT_TRUE(Shows(texts, seconds)) << seconds;
    EXPECT_TRUE(Shows(texts, "Target:"));
    EXPECT_FALSE(Shows(texts, "Score"));

    // The goal panel counts the broken balls of the run's record.
    const std::string falls = std::to_string(player->mFalls);
    bool fallsShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<std::string> shown = TextsOfNextFrames();
            for (size_t k = 0; k + 2 < shown.size(); ++k)
                if (shown[k] == "BROKENBALLS:" && shown[k + 1] == "BROKENBALLS:") fallsShown = shown[k + 2] == falls;
            return fallsShown;
        },
        20000, 100));

    // Then the fade back to the picker.
    ASSERT_TRUE(PastThePanels([this] { return Find<TimeTrialMenu>() && !LiveBoard(); }, 60000));
    const int32_t recorded = mGame->mCurrentGhost->FrameCount();
    EXPECT_GT(recorded, goalTime);  // every tick from the start, and on after the goal

    Choose(Find<TimeTrialMenu>(), "0");
    ASSERT_TRUE(RunUntil([this] { return LiveBoard() != nullptr; }, 10000));
    Board* second = LiveBoard();
    ASSERT_NE(mGame->mBestGhost, nullptr);
    EXPECT_EQ(mGame->mBestGhost->mTime, goalTime);
    EXPECT_EQ(mGame->mBestGhost->FrameCount(), recorded);
    ASSERT_NE(second->mGhostBall, nullptr);
    EXPECT_EQ(second->mGhostBall->mOwner, -1);

    // The ghost replays the first run tick by tick.
    RunFor(500);
    const int32_t index = mGame->mBestGhost->mPlaybackIndex;
    EXPECT_EQ(index, second->mStep);
    const GhostFrame* frame = mGame->mBestGhost->Frame(index - 1);
    ASSERT_NE(frame, nullptr);
    // The last drawn frame showed the tick before the last update.
    const Vec3 shown = second->mGhostBall->mPosition;
    EXPECT_NEAR(shown.x, frame->x, 1e-3f);
    EXPECT_NEAR(shown.z, frame->z, 1e-3f);
    EXPECT_EQ(second->mGhostBall->mVisibility, 0.45f);
}

}  // namespace
}  // namespace gametest
