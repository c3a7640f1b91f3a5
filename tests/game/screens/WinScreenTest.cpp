// The winner screen: when it opens, the bonuses it counts into the score,
// the rank, the mirror unlock and the hand-over to the high scores.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "game/core/Board.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/RankTables.h"
#include "game/screens/TourneyMenu.h"
#include "game/screens/Win.h"
#include "MenuHarness.h"

namespace {

// Each test puts the game in a finished run through LastRace, then builds a Win screen and reads
// its fields. Most tests call Win::Update themselves, so exact ticks and steps can be checked; the
// others let the game's own loop run the screen.
class WinScreenTest : public gametest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the menu would be driven in a test already marked as skipped.
        if (IsSkipped()) return;
        ToMainMenu();
    }

    // Win takes its bonuses from the difficulty and the falls when it is built, so this must run
    // before the screen is made. The returned pointer is the game's own mRun, and callers change
    // its flags through it.
    Tournament* LastRace(int difficulty, int32_t falls, float score) {
        // Ends the run left by the previous case before mRun is overwritten with a new one.
        mGame->EndGame(true);
        mGame->mDifficulty = difficulty;
        mGame->mRun = new Tournament(mGame.get(), false);
        mGame->mRun->mRaceNumber = 15;
        mGame->Record(0)->mFalls = falls;
        mGame->Record(0)->mScore = score;
        return mGame->mRun;
    }
    // Steps the screen alone (no press) until the condition holds.
    template <class Done>
    static int StepUntil(Win& win, Done done, int limit = 10000) {
        // The condition is tested before each update, so one that already holds costs 0 steps. The
        // limit keeps a screen that never gets there from hanging the test; the caller's own
        // checks then fail.
        int steps = 0;
        while (!done() && steps < limit) {
            win.Update();
            ++steps;
        }
        return steps;
    }
};

TEST_F(WinScreenTest, OnlyATournamentsLastRaceEndsOnTheWinnerScreen) {
    // The first row is the one that opens. The others each break a condition: not the last course,
    // a time trial, a two-player time trial, and rumble.
    const struct {
        bool timeTrial;
        bool twoPlayer;
        bool rumble;
        bool lastCourse;
        bool opens;
    } cases[] = {
        {false, false, false, true, true},   {false, false, false, false, false}, {true, false, false, true, false},
        {true, true, false, true, false},    {false, false, true, true, false},
    };
    // Has to come before the loop, because LastRace gives the game a run.
    EXPECT_FALSE(Win::EndsRun(mGame.get(), true)) << "no run";
    for (const auto& c : cases) {
        Tournament* run = LastRace(GameApp::kNormal, 0, 0.0f);
        run->mTimeTrial = c.timeTrial;
        run->mTwoPlayer = c.twoPlayer;
        mGame->mRumble = c.rumble;
        EXPECT_EQ(Win::EndsRun(mGame.get(), c.lastCourse), c.opens)
            << c.timeTrial << c.twoPlayer << c.rumble << c.lastCourse;
    }
    // The flag sits on the game and not on the run, so it is put back by hand.
    mGame->mRumble = false;
}

// The board of the last course, with its one racer done: the winner screen
// follows only in a tournament.
TEST_F(WinScreenTest, TheLastCoursesBoardOpensTheWinnerScreenOnlyInATournament) {
    const struct {
        bool timeTrial;
        bool twoPlayer;
        bool opens;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        Tournament* run = LastRace(GameApp::kNormal, 0, 0.0f);
        run->mTimeTrial = c.timeTrial;
        run->mTwoPlayer = c.twoPlayer;
        // Only the racers taking part are active: record 0 alone, or records 0 and 1 with two
        // players. The race can then end without waiting for the rest of the four.
        for (int i = 0; i < 4; ++i) mGame->Record(i)->mInactive = i >= (c.twoPlayer ? 2 : 1);
        auto board = std::make_unique<Board>(mGame.get());
        board->mLastCourse = true;
        // Starts from no fade, so that any value above zero further down comes from the race end.
        board->mFade = 0.0f;
        for (int i = 0; i < (c.twoPlayer ? 2 : 1); ++i) {
            mGame->Record(i)->mFinished = true;
            mGame->Record(i)->mFinishState = PlayerRecord::kDone;
        }
        board->UpdateRaceEnd();
        RunFor(50);
        Win* win = Find<Win>();
        EXPECT_EQ(win != nullptr, c.opens) << c.timeTrial << c.twoPlayer;
        if (!c.opens) {
            EXPECT_GT(board->mFade, 0.0f) << "a time trial or party race fades out to its picker";
        }
        // A winner screen left over from the first case would be found again in the second, which
        // expects none.
        if (win) win->Kill();
        RunFor(50);
    }
}

// The step counts are the bonus divided by 77, rounded up. For 100000, 1298 steps give 99946 and
// one more adds the last 54, which makes 1299.
TEST_F(WinScreenTest, TheSuperBonusCountsInAt77AStep) {
    const struct {
        int difficulty;
        int32_t bonus;
        int steps;
    } cases[] = {{GameApp::kNormal, 100000, 1299}, {GameApp::kFrenzied, 200000, 2598}, {GameApp::kPipsqueak, 50000, 650}};
    for (const auto& c : cases) {
        LastRace(c.difficulty, 25, 1000.0f);
        Win win(mGame.get());
        EXPECT_EQ(win.mSuperBonus, c.bonus);
        // Stops on the first update past T(5), which has already counted one step of 77, so the
        // score reads 1077.
        StepUntil(win, [&] { return win.mTick > Win::T(5); });
        EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 1000.0f + float(std::min(77, c.bonus)));
        // The leading 1 is the step counted by the wait above.
        const int steps = 1 + StepUntil(win, [&] { return win.mSuperBonus == 0; });
        EXPECT_EQ(steps, c.steps) << c.difficulty;
        EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, 1000.0f + float(c.bonus));
        // The tick is the same for all three bonuses although they take from 650 to 2598 steps, so
        // the length of the count does not shift what follows.
        EXPECT_EQ(win.mTick, Win::T(6) - 50);
    }
}

// Each ball short of 20 broken is worth 1000 at normal, 2000 at frenzied and 500 at pipsqueak: 4
// falls at pipsqueak leave 16 × 500 = 8000. From 20 falls on the bonus is 0 and never negative, as
// the row with 31 shows.
TEST_F(WinScreenTest, FewerBrokenBallsGiveMoreSurvivalBonus) {
    const struct {
        int difficulty;
        int32_t falls;
        int32_t bonus;
    } cases[] = {{GameApp::kNormal, 0, 20000},  {GameApp::kNormal, 5, 15000}, {GameApp::kFrenzied, 19, 2000},
                 {GameApp::kPipsqueak, 4, 8000}, {GameApp::kNormal, 20, 0},    {GameApp::kNormal, 31, 0}};
    for (const auto& c : cases) {
        LastRace(c.difficulty, c.falls, 0.0f);
        Win win(mGame.get());
        EXPECT_EQ(win.mSurvivalBonus, c.bonus) << c.falls;
        StepUntil(win, [&] { return win.mTick >= Win::T(12); });
        // With none left to count the screen goes straight on to the rank.
        if (c.bonus == 0) {
            EXPECT_EQ(win.mTick, Win::T(12)) << c.falls;
        }
        EXPECT_EQ(win.mSurvivalBonus, 0);
        // The score began at 0, so it now holds the scaled super bonus plus the survival bonus.
        EXPECT_FLOAT_EQ(mGame->Record(0)->mScore, mGame->ScoreScale(100000.0f) + float(c.bonus)) << c.falls;
    }
}

// 120000 to start with, 100000 super bonus and 20000 survival bonus for no falls make the 240000
// that is ranked.
TEST_F(WinScreenTest, TheRankComesFromTheFinalScore) {
    LastRace(GameApp::kNormal, 0, 120000.0f);
    Win win(mGame.get());
    StepUntil(win, [&] { return win.mTick >= Win::T(13); });
    EXPECT_EQ(win.mRank, RankOf(240000.0f));
    EXPECT_STREQ(RankTitles[win.mRank], "SMALL WONDER");
    EXPECT_NE(win.mRankPicture, nullptr);
}

TEST_F(WinScreenTest, WinningAtNormalOrFrenziedUnlocksTheMirrorTournament) {
    const struct {
        int difficulty;
        bool mirror;
    } cases[] = {{GameApp::kPipsqueak, false}, {GameApp::kNormal, true}, {GameApp::kFrenzied, true}};
    for (const auto& c : cases) {
        Tournament* run = LastRace(c.difficulty, 0, 0.0f);
        // Cleared for each case, or the unlock from the normal run would still be set when
        // frenzied is checked.
        mGame->mUnlockFlags[0] = false;
        Win win(mGame.get());
        EXPECT_TRUE(run->mWon);
        EXPECT_EQ(mGame->mUnlockFlags[0], c.mirror) << c.difficulty;
    }
}

TEST_F(WinScreenTest, TheFinishedRunsSaveIsDeleted) {
    Tournament* run = LastRace(GameApp::kNormal, 0, 0.0f);
    ASSERT_TRUE(run->Save(Tournament::kSaveFile));
    // Shows that the save was really there, so its absence below is the work of Win's constructor.
    ASSERT_FALSE(UserFile(Tournament::kSaveFile).empty());
    Win win(mGame.get());
    EXPECT_TRUE(UserFile(Tournament::kSaveFile).empty());
}

TEST_F(WinScreenTest, PressesCountOnlyAfterTheRankStandsThenTheHighScoresFollow) {
    // With 20 falls there is no survival bonus to count, which shortens the wait.
    LastRace(GameApp::kNormal, 20, 0.0f);
    mGame->mGadgetManager->Add(new Win(mGame.get()));
    RunFor(50);
    Win* win = Find<Win>();
    ASSERT_NE(win, nullptr);
    // Held presses while the bonuses count change nothing.
    for (int i = 0; i < 10; ++i) TapKey(kScanEnterKey);
    EXPECT_FALSE(win->mLeaving);
    ASSERT_TRUE(RunUntil([&] { return win->mTick > Win::T(15); }, 60000, 500));
    // Reaching the last stage is not enough to leave; the screen waits for a press.
    EXPECT_FALSE(win->mLeaving);
    TapKey(kScanEnterKey);
    EXPECT_TRUE(win->mLeaving);
    // It fades, then hands over once (no board beneath: the list).
    ASSERT_TRUE(RunUntil([&] { return Find<Win>() == nullptr; }, 5000));
    // The win pointer is not read again once the screen is gone.
    EXPECT_NE(Find<HighScoreMenu>(), nullptr);
    RunFor(200);
    EXPECT_EQ(CountGadgets("Win"), 0);
}

}  // namespace
