// The race-end overlays: bonuses, ranks, medals and their timing, stepped
// against a stand-in board.

#include <gtest/gtest.h>

#include "game/screens/ArenaWinnerBanner.h"
#include "game/screens/GoalReachedOverlay.h"
#include "game/screens/RankTables.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TimeBonusPopup.h"
#include "game/screens/TimeUpOverlay.h"
#include "game/screens/WinnerBanner.h"
#include "OverlayFixture.h"

namespace {

using gametest::OverlayFixture;

// ---------------------------------------------------------------------------
// Ranks

TEST(RankTablesTest, AScoreTakesTheLastRankWhoseThresholdItReaches) {
    const struct {
        float score;
        int rank;
    } cases[] = {{-50.0f, 0},     {0.0f, 0},       {5999.0f, 0},     {5999.9f, 0},  {6000.0f, 1},
                 {14999.0f, 2},   {15000.0f, 3},   {79999.0f, 7},    {80000.0f, 8}, {249999.0f, 13},
                 {250000.0f, 14}, {349999.0f, 14}, {350000.0f, 15},  {1.0e7f, 15}};
    for (const auto& c : cases) EXPECT_EQ(RankOf(c.score), c.rank) << c.score;
    EXPECT_STREQ(RankTitles[RankOf(6000.0f)], "PINKIE");
    EXPECT_STREQ(RankTitles[RankOf(350000.0f)], "LORD OF THE CHEESE");
}

TEST(RankTablesTest, ThePictureOfARankIsNumberedFromOne) {
    EXPECT_EQ(RankPictureFile(0), "textures\\ranks\\1.jpg");
    EXPECT_EQ(RankPictureFile(15), "textures\\ranks\\16.jpg");
    // Out of range is held to the table.
    EXPECT_EQ(RankPictureFile(99), "textures\\ranks\\16.jpg");
}

// ---------------------------------------------------------------------------
// Score tally

class ScoreTallyTest : public OverlayFixture {
protected:
    // Runs a tally without a press until it waits for the final one;
    // returns the bonus it added.
    int32_t Tally(int difficulty, int32_t timeLeft, int32_t par, float scoreBefore = 0.0f) {
        mGame->mDifficulty = difficulty;
        mBoard->mTargets.par = par;
        PlayerRecord* player = Player(0);
        player->mTime = timeLeft;
        player->mScore = scoreBefore;
        ScoreTallyOverlay tally(mBoard.get(), player, mGame.get());
        StepUntil(tally, [&] { return tally.mWaiting; });
        EXPECT_TRUE(tally.mWaiting);
        EXPECT_EQ(tally.mRank, RankOf(player->mScore));
        return int32_t(player->mScore - scoreBefore);
    }
};

TEST_F(ScoreTallyTest, TheTimeLeftAndTheParGiveTheBonusByDifficulty) {
    const struct {
        int difficulty;
        int32_t timeLeft;
        int32_t par;
        int32_t bonus;
    } cases[] = {
        // Whole tenths of the time left; nothing for the par when it was missed.
        {GameApp::kNormal, 9, 5000, 0},
        {GameApp::kNormal, 12345, 20000, 12340},
        {GameApp::kPipsqueak, 12345, 20000, 6170},
        {GameApp::kFrenzied, 12345, 20000, 24680},
        // Made the par: 1000 more, scaled.
        {GameApp::kNormal, 5000, 4000, 6000},
        {GameApp::kNormal, 4000, 4000, 5000},
        {GameApp::kPipsqueak, 5000, 4000, 3000},
        {GameApp::kFrenzied, 5000, 4000, 12000},
        // The counted values decide: the time is counted up to 28250 when
        // its bonus is taken, and the par only to 18750 when it is compared.
        {GameApp::kNormal, 40000, 1000, 29250},
        {GameApp::kNormal, 19000, 20000, 20000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tally(c.difficulty, c.timeLeft, c.par), c.bonus)
            << "difficulty " << c.difficulty << " time " << c.timeLeft << " par " << c.par;
}

TEST_F(ScoreTallyTest, TheNewScoreDecidesTheRank) {
    EXPECT_EQ(Tally(GameApp::kNormal, 1000, 50000, 4999.0f), 1000);
    EXPECT_EQ(RankOf(Player(0)->mScore), 0);
    EXPECT_EQ(Tally(GameApp::kNormal, 1000, 50000, 5000.0f), 1000);
    EXPECT_EQ(RankOf(Player(0)->mScore), 1);  // 6000 is the first step up
}

TEST_F(ScoreTallyTest, TheCountIsHeldUntilTheFinalPressAndGoesTwoUpdatesLater) {
    mBoard->mTargets.par = 3000;
    Player(0)->mTime = 2000;
    ScoreTallyOverlay tally(mBoard.get(), Player(0), mGame.get());
    EXPECT_EQ(mBoard->mPending, 1);
    const int steps = StepUntil(tally, [&] { return tally.mWaiting; });
    // The rank has slid in shortly after the score was added at 425.
    EXPECT_GT(steps, ScoreTallyOverlay::kScoreTick);
    EXPECT_LT(steps, ScoreTallyOverlay::kScoreTick + 40);
    for (int i = 0; i < 200; ++i) Step(tally);
    EXPECT_TRUE(tally.mWaiting);
    EXPECT_EQ(mBoard->mPending, 1);

    Step(tally, true);  // the final press
    EXPECT_FALSE(tally.mWaiting);
    EXPECT_EQ(mBoard->mPending, 1);
    Step(tally, true);
    EXPECT_EQ(mBoard->mPending, 1);
    Step(tally, true);
    EXPECT_EQ(mBoard->mPending, 0);
    // The tally never ends itself: it goes with its race.
    for (int i = 0; i < 50; ++i) Step(tally);
    EXPECT_FALSE(tally.Done());
    EXPECT_EQ(mBoard->mPending, 0);
    EXPECT_FLOAT_EQ(mBoard->mHudFade, 0.0f);
}

TEST_F(ScoreTallyTest, APressFastForwardsToTheScore) {
    mBoard->mTargets.par = 3000;
    Player(0)->mTime = 2000;
    ScoreTallyOverlay tally(mBoard.get(), Player(0), mGame.get());
    Step(tally, true);
    EXPECT_TRUE(tally.mFastForward);
    EXPECT_EQ(tally.mTick, ScoreTallyOverlay::kFastSteps);
    // Nine fast updates reach the score, where fast-forward stops.
    const int steps = StepUntil(tally, [&] { return tally.mTick >= ScoreTallyOverlay::kScoreTick; });
    EXPECT_LE(steps, 9);
    EXPECT_FALSE(tally.mFastForward);
    EXPECT_FLOAT_EQ(Player(0)->mScore, 2000.0f);
}

TEST_F(ScoreTallyTest, ASecondPressWithin25SubStepsOfTheFirstDoesNotFastForwardAgain) {
    mBoard->mTargets.par = 3000;
    Player(0)->mTime = 2000;
    ScoreTallyOverlay tally(mBoard.get(), Player(0), mGame.get());
    StepUntil(tally, [&] { return tally.mTick == 419; });
    // The first press, just before the score: fast-forward runs to 425 and stops.
    Step(tally, true);
    EXPECT_EQ(tally.mTick, ScoreTallyOverlay::kScoreTick);
    EXPECT_FALSE(tally.mFastForward);
    Step(tally);
    Press(tally);  // seven sub-steps after the first press
    EXPECT_FALSE(tally.mSecondPress);
    EXPECT_FALSE(tally.mFastForward);
    for (int i = 0; i < 20; ++i) Step(tally);
    ASSERT_FALSE(tally.mWaiting);
    Step(tally, true);  // well after: this one counts
    EXPECT_TRUE(tally.mSecondPress);
}

TEST_F(ScoreTallyTest, ThePressThatEndsTheTallyIsNotTakenAgain) {
    mBoard->mTargets.par = 3000;
    Player(0)->mTime = 2000;
    ScoreTallyOverlay tally(mBoard.get(), Player(0), mGame.get());
    StepUntil(tally, [&] { return tally.mWaiting; });
    Step(tally, true);
    // Held on into the next screen, it is still the same press.
    EXPECT_FALSE(mGame->ButtonPressed(2));
    EXPECT_FALSE(mGame->ButtonPressed(0));
}

// ---------------------------------------------------------------------------
// Time bonus popup

TEST_F(OverlayFixture, ThePopupMovesThePendingTimeInAndReleasesTheRace) {
    const struct {
        int32_t pending;
        bool extraPace;
        int releaseStep;   // the update after which the count is back
        int transferEnd;   // the update that moved the last unit
        int doneStep;
    } cases[] = {
        // Done before step 250: the race waits until 100 steps after it.
        {1000, false, 341, 240, 341},
        {25, false, 302, 201, 302},
        // Longer: the race starts at step 250 while the transfer goes on.
        {2000, false, 250, 280, 381},
        // The extra-time pace starts 100 steps sooner, 5 units a step.
        {2000, true, 150, 500, 601},
    };
    for (const auto& c : cases) {
        PlayerRecord* player = Player(1);
        player->mTime = 300;
        player->mPendingTime = c.pending;
        mBoard->mPending = 0;
        TimeBonusPopup popup(mBoard.get(), player, mGame.get(), c.extraPace ? "EXTRA TIME:" : "RACE TIME:");
        if (c.extraPace) popup.SetExtraTimePace();
        EXPECT_EQ(mBoard->mPending, 1);
        int released = 0, transferred = 0, done = 0;
        for (int step = 1; step <= 700 && !done; ++step) {
            popup.Update();
            if (!released && mBoard->mPending == 0) released = step;
            if (!transferred && player->mPendingTime == 0) transferred = step;
            if (popup.Done()) done = step;
        }
        EXPECT_EQ(released, c.releaseStep) << c.pending;
        EXPECT_EQ(transferred, c.transferEnd) << c.pending;
        EXPECT_EQ(done, c.doneStep) << c.pending;
        EXPECT_EQ(player->mTime, 300 + c.pending);
        EXPECT_EQ(mBoard->mPending, 0);
    }
}

TEST_F(OverlayFixture, TheCountdownWaitsForEveryPopupAndTheCountNeverGoesBelowZero) {
    Player(0)->mPendingTime = 1000;
    Player(1)->mPendingTime = 3000;
    TimeBonusPopup first(mBoard.get(), Player(0), mGame.get(), "RACE TIME:");
    TimeBonusPopup second(mBoard.get(), Player(1), mGame.get(), "RACE TIME:");
    EXPECT_EQ(mBoard->mPending, 2);
    int zeroAt = 0;
    for (int step = 1; step <= 400 && !zeroAt; ++step) {
        first.Update();
        second.Update();
        if (mBoard->mPending == 0) zeroAt = step;
    }
    // The second is released at 250, the first only 100 steps after its
    // transfer ended at 240.
    EXPECT_EQ(zeroAt, 341);
    // A board that cleared its count meanwhile is not driven negative.
    TimeBonusPopup late(mBoard.get(), Player(0), mGame.get(), "RACE TIME:");
    mBoard->mPending = 0;
    for (int step = 0; step < 300; ++step) late.Update();
    EXPECT_EQ(mBoard->mPending, 0);
}

// ---------------------------------------------------------------------------
// Time up

TEST_F(OverlayFixture, TimeUpWaitsForAPressThenLeavesForTheHighScoresOnce) {
    Player(0)->mScore = 20500.0f;
    Player(0)->mRaceIndex = 6;
    Player(0)->mRaceLabel = "NEON";
    TimeUpOverlay up(mBoard.get(), Player(0), mGame.get());
    EXPECT_EQ(up.mRank, 4);
    EXPECT_EQ(mBoard->mPending, 1);
    StepUntil(up, [&] { return up.mWaiting; });
    EXPECT_EQ(mBoard->mPending, 0);
    EXPECT_EQ(up.mRacesSlide, 75);
    EXPECT_EQ(up.mNemesisSlide, 100);
    EXPECT_EQ(up.mScoreSlide, 137);
    for (int i = 0; i < 100; ++i) Step(up);
    EXPECT_EQ(mBoard->mHighScoreCalls, 0);
    Step(up, true);
    EXPECT_TRUE(up.mLeaving);
    const int steps = StepUntil(up, [&] { return up.Done(); });
    EXPECT_EQ(steps, 43);  // the bar drops from 0 past 850 at 20 a step
    EXPECT_EQ(mBoard->mHighScoreCalls, 1);
    Step(up);
    EXPECT_EQ(mBoard->mHighScoreCalls, 1);
}

// ---------------------------------------------------------------------------
// Winner banners

TEST_F(OverlayFixture, ThePartyBannerEndsBothRacesAfter500StepsOrSoonerOnAPress) {
    for (bool press : {false, true}) {
        Player(0)->mFinishState = PlayerRecord::kResultShowing;
        Player(1)->mFinishState = PlayerRecord::kRacing;
        WinnerBanner banner(mBoard.get(), Player(1), mGame.get());
        int steps = 0;
        while (Player(0)->mFinishState != PlayerRecord::kDone && steps < 1000) {
            Step(banner, press && banner.mSlide == 0 && !banner.mFastForward);
            ++steps;
        }
        EXPECT_EQ(Player(1)->mFinishState, PlayerRecord::kDone);
        // 40 steps of slide, then 11 ticks a step.
        EXPECT_EQ(steps, press ? 40 + (500 - 40 + 10) / 11 : 500) << press;
    }
}

TEST_F(OverlayFixture, TheArenaWinnerEndsTheFightAndCountsTheWinWhenDeleted) {
    for (int i = 0; i < 4; ++i) mGame->mPartyWins[i] = 0;
    auto banner = std::make_unique<ArenaWinnerBanner>(mBoard.get(), Player(2), mGame.get());
    for (int i = 0; i < 500; ++i) Step(*banner);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Player(i)->mFinished);
        EXPECT_EQ(Player(i)->mFinishState, PlayerRecord::kDone);
    }
    EXPECT_EQ(mGame->mPartyWins[2], 0);
    banner.reset();
    EXPECT_EQ(mGame->mPartyWins[2], 4);
    EXPECT_EQ(mGame->mPartyWins[0], 0);
}

// ---------------------------------------------------------------------------
// Goal reached

class GoalReachedTest : public OverlayFixture {
protected:
    void SetUp() override {
        OverlayFixture::SetUp();
        if (IsSkipped()) return;
        mBoard->mTargets = RaceTargets{4500, 3000, 4000, 5000, 6000};
        mBoard->mRace = 5;
    }
    GameApp::MedalRecord& Medals() { return mGame->mMedals[5]; }
};

TEST_F(GoalReachedTest, TheTimeEarnsTheMedalsNotYetHeld) {
    const struct {
        int32_t time;
        GameApp::MedalRecord before;
        GameApp::MedalRecord after;
        int rings;  // award rings started
    } cases[] = {
        {7000, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {6000, {0, 0, 0, 0}, {1, 0, 0, 0}, 1},
        {4500, {0, 0, 0, 0}, {1, 1, 0, 0}, 2},
        {3500, {0, 0, 0, 0}, {1, 1, 1, 0}, 3},
        {3000, {0, 0, 0, 0}, {1, 1, 1, 1}, 4},
        // Held medals are not awarded again.
        {3000, {1, 0, 1, 1}, {1, 1, 1, 1}, 1},
        {7000, {1, 1, 0, 0}, {1, 1, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        Medals() = c.before;
        Player(0)->mTime = c.time;
        GoalReachedOverlay goal(mBoard.get(), Player(0), mGame.get());
        int rings = 0;
        int32_t sparkles = 0;
        StepUntil(goal, [&] {
            // A ring's 18 sparkles all start in one step.
            if (goal.mSparkles.Count() >= sparkles + 18) ++rings;
            sparkles = goal.mSparkles.Count();
            return goal.mWaiting;
        });
        EXPECT_EQ(Medals().bronze, c.after.bronze) << c.time;
        EXPECT_EQ(Medals().silver, c.after.silver) << c.time;
        EXPECT_EQ(Medals().gold, c.after.gold) << c.time;
        EXPECT_EQ(Medals().weasel, c.after.weasel) << c.time;
        EXPECT_EQ(rings, c.rings) << c.time;
        EXPECT_EQ(goal.mTick, GoalReachedOverlay::kEndTick + 1);
    }
}

TEST_F(GoalReachedTest, OnlyABetterTimeBecomesTheBestTime) {
    const struct {
        int32_t best;
        int32_t time;
        int32_t after;
    } cases[] = {{GameApp::kNoBestTime, 5000, 5000}, {6000, 5000, 5000}, {5000, 5000, 5000}, {4000, 5000, 4000}};
    for (const auto& c : cases) {
        mGame->mBestTime[5] = c.best;
        Player(0)->mTime = c.time;
        GoalReachedOverlay goal(mBoard.get(), Player(0), mGame.get());
        EXPECT_EQ(mGame->mBestTime[5], c.after);
        EXPECT_EQ(goal.BestTime(), c.after);
    }
}

TEST_F(GoalReachedTest, ASlowerTimeThanTheWeaselSkipsItsAward) {
    Player(0)->mTime = 3001;
    GoalReachedOverlay goal(mBoard.get(), Player(0), mGame.get());
    StepUntil(goal, [&] { return goal.mTick >= 425; });
    Step(goal);
    EXPECT_EQ(goal.mTick, 496);
}

TEST_F(GoalReachedTest, APressFastForwardsAndTheNextEndsTheTrial) {
    Player(0)->mTime = 4000;
    GoalReachedOverlay goal(mBoard.get(), Player(0), mGame.get());
    Step(goal, true);
    EXPECT_TRUE(goal.mFastForward);
    const int steps = StepUntil(goal, [&] { return goal.mWaiting; });
    EXPECT_LE(steps, 1010 / GoalReachedOverlay::kFastSteps + 1);
    EXPECT_EQ(mBoard->mPending, 1);
    EXPECT_TRUE(goal.mReady);
    Step(goal, true);
    EXPECT_TRUE(goal.mLeaving);
    Step(goal);
    Step(goal);
    EXPECT_EQ(mBoard->mPending, 0);
    EXPECT_FALSE(goal.Done());
}

}  // namespace
