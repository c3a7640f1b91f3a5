// The pause menus in a real race, reached from the title by scripted keys:
// Escape pauses the board, RESUME continues it with no time lost, the
// options come back to the pause menu, ABORT RACE ends in the hub, and a
// time trial restarts or quits to its picker.
#include <gtest/gtest.h>

#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/AbortRaceDialog.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/TimeTrialMenu.h"
#include "game/screens/TimeTrialPauseMenu.h"
#include "game/screens/TourneyMenu.h"
#include "MenuHarness.h"

namespace {

constexpr int kScanUp = 200;
constexpr int kScanDown = 208;
constexpr int kScanEnter = 28;
constexpr int kKeyEscape = 27;
constexpr int kKeyY = 89;

class PauseInRaceTest : public gametest::MenuFixture {
protected:
    void TypeKey(int virtualKey) {
        platform::windowscript::PressKey(virtualKey);
        platform::windowscript::ReleaseKey(virtualKey);
        RunFor(50);
    }

    Board* RunningBoard() const {
        Board* board = mGame->mRun ? mGame->mRun->mBoard : nullptr;
        return board && !board->mKill ? board : nullptr;
    }

    // A board has the focus and its countdown is over.
    void UntilRacing() {
        ASSERT_TRUE(RunUntil([this] {
            Board* board = RunningBoard();
            return board && board->mStarted && mGame->mGadgetManager->mFocused == board;
        })) << "no race started";
    }

    // Title, PLAY, TOURNAMENT, EASY, then PLAY! in the hub.
    void StartTournamentRace() {
        ToMainMenu();
        if (HasFatalFailure()) return;
        TapKey(kScanEnter);
        TapKey(kScanEnter);
        TapKey(kScanEnter);
        ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; })) << "no hub";
        TapKey(kScanEnter);
        UntilRacing();
    }
};

TEST_F(PauseInRaceTest, ATournamentRacePausesResumesVisitsTheOptionsAndAborts) {
    StartTournamentRace();
    if (HasFatalFailure()) return;
    Board* board = RunningBoard();
    ASSERT_EQ(mGame->mRun->mRaceNumber, 1);

    TypeKey(kKeyEscape);
    PauseMenu* pause = Find<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(board->mPaused);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, pause);
    const int32_t clock = mGame->Record(0)->mTime;
    RunFor(2000);
    EXPECT_EQ(mGame->Record(0)->mTime, clock) << "no time passes while paused";

    TapKey(kScanEnter);  // RESUME
    EXPECT_EQ(Find<PauseMenu>(), nullptr);
    EXPECT_FALSE(board->mPaused);
    RunFor(1000);
    EXPECT_LT(mGame->Record(0)->mTime, clock) << "the race clock runs again";

    // OPTIONS and back: a pause menu again over the same paused board.
    TypeKey(kKeyEscape);
    ASSERT_NE(Find<PauseMenu>(), nullptr);
    TapKey(kScanDown);
    ASSERT_EQ(Selected(Find<PauseMenu>()), "OP");
    TapKey(kScanEnter);
    OptionsMenu* options = Find<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    TapKey(kScanUp);
    TapKey(kScanEnter);
    pause = Find<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->mBoard, board);
    EXPECT_TRUE(board->mPaused);

    // ABORT RACE, YES: the hub of a disqualified run back before race 1.
    TapKey(kScanUp);
    ASSERT_EQ(Selected(pause), "BACK");
    TapKey(kScanEnter);
    ASSERT_NE(Find<AbortRaceDialog>(), nullptr);
    TypeKey(kKeyY);
    EXPECT_EQ(Find<PauseMenu>(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Find<TourneyMenu>() != nullptr; }));
    EXPECT_EQ(CountGadgets(TourneyMenu::kDebugName), 1);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 0);
    EXPECT_TRUE(mGame->mRun->mDisqualified);
    EXPECT_EQ(mGame->Record(0)->mScore, 0.0f);
    EXPECT_TRUE(board->mPaused) << "the aborted race stays paused beneath the hub";
}

TEST_F(PauseInRaceTest, ATimeTrialRestartsAFreshBoardAndQuitsToThePicker) {
    ToMainMenu();
    TapKey(kScanEnter);
    // TIME TRIALS is the game menu's second entry; the picker opens on the
    // first course.
    TapKey(kScanDown);
    TapKey(kScanEnter);
    ASSERT_NE(Find<TimeTrialMenu>(), nullptr);
    TapKey(kScanEnter);
    UntilRacing();
    if (HasFatalFailure()) return;
    Board* first = RunningBoard();

    TypeKey(kKeyEscape);
    TimeTrialPauseMenu* pause = Find<TimeTrialPauseMenu>();
    ASSERT_NE(pause, nullptr);
    TapKey(kScanDown);
    ASSERT_EQ(Selected(pause), "RESTART");
    mGame->mMirror = true;
    TapKey(kScanEnter);
    EXPECT_EQ(Find<TimeTrialPauseMenu>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return RunningBoard() && RunningBoard() != first; })) << "a new board";
    EXPECT_FALSE(mGame->mMirror);
    EXPECT_FALSE(RunningBoard()->mPaused);
    EXPECT_EQ(mGame->mRun->mRaceNumber, 1) << "the same course";

    UntilRacing();
    TypeKey(kKeyEscape);
    pause = Find<TimeTrialPauseMenu>();
    ASSERT_NE(pause, nullptr);
    TapKey(kScanUp);
    ASSERT_EQ(Selected(pause), "BACK");
    TapKey(kScanEnter);
    ASSERT_TRUE(RunUntil([this] { return Find<TimeTrialMenu>() != nullptr; }));
    EXPECT_EQ(mGame->mRun, nullptr);
    EXPECT_EQ(CountGadgets("Demo"), 1);
    EXPECT_EQ(mGame->mGadgetManager->mFocused, Find<TimeTrialMenu>());
}

}  // namespace
