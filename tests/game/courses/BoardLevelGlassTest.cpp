// The Glass race board built from the generated content: its two tokens,
// how hard a ball must hit one, what a shattered token gives, and the glass
// that slows.
#include "game/courses/BoardLevelGlass.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/audio/Sound.h"
#include "framework/geometry/MeshCollision.h"
#include "framework/geometry/MeshPart.h"
#include "framework/geometry/Mover.h"
#include "framework/geometry/TouchRecord.h"
#include "game/core/Ball.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/courses/CourseFactory.h"
#include "game/screens/TimeBonusPopup.h"
#include "tests/game/GameHarness.h"

namespace {

// The base fixture supplies the game in mGame and this class supplies the touches. Tests build a
// board, send it a made-up touch through Hit, then read the token, the sounds, the popups and the
// player's record.
class GlassBoard : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be tested
        // again here before anything is loaded.
        if (IsSkipped()) return;
        LoadEverything();
    }

    std::unique_ptr<BoardLevelGlass> Build() {
        auto board = std::make_unique<BoardLevelGlass>(mGame.get());
        board->Load();
        return board;
    }

    // An existing run is kept and just has its flag changed, so a loop can call this once per
    // case. The board reads the mode through the game, not through an argument.
    void TimeTrial(bool on) {
        if (!mGame->mRun) mGame->mRun = new Tournament(mGame.get(), false);
        mGame->mRun->mTimeTrial = on;
    }

    // Counts channels whose buffer is playing now, so two overlapping plays of one sound count as
    // 2. A null sound ends the loop at once and gives 0.
    static int Playing(const Sound* sound) {
        int playing = 0;
        for (size_t k = 0; sound && k < sound->ChannelCount(); ++k)
            if (sound->Channel(k)->Buffer() && sound->Channel(k)->Buffer()->IsPlaying()) ++playing;
        return playing;
    }

    void StopSounds() {
        mGame->mSoundTing->StopAll();
        mGame->mSoundGlassBonus->StopAll();
    }

    // Filters overlays by type and by caption, because the board's overlay list may hold other
    // things besides the bonus popup.
    static int Popups(Board& board) {
        int n = 0;
        for (int32_t i = 0; i < board.mOverlays.Count(); ++i)
            if (auto* p = dynamic_cast<TimeBonusPopup*>(board.mOverlays.Get(i)); p && p->mCaption == "EXTRA TIME:") ++n;
        return n;
    }

    // A touch of the named part by the ball, moving at the speed.
    static void Hit(Board& board, Ball& ball, const char* part, float speed) {
        MeshPart touched;
        touched.SetName(part);
        TouchRecord touch;
        touch.mPart = &touched;
        touch.mWorld = board.mCollision;
        // The direction (0.6, 0, 0.8) has length 1, so the ball's speed is exactly the argument:
        // 3.75 gives (2.25, 0, 3.0).
        ball.mMover->SetVelocity(Vec3(0.6f * speed, 0, 0.8f * speed));
        board.OnEvent(&ball, touch);
    }
};

TEST_F(GlassBoard, TheTokensStandAtTheirPointsTurnedAQuarterApart) {
    auto board = Build();
    const BoardLevelGlass::Token* one = board->GetToken(1);
    const BoardLevelGlass::Token* two = board->GetToken(2);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Tokens are numbered from 1, and a number on either side of the pair gives null instead of a
    // token.
    EXPECT_EQ(board->GetToken(0), nullptr);
    EXPECT_EQ(board->GetToken(3), nullptr);
    EXPECT_EQ((one->position - board->mWorld->FindPoint("SMASHER1")).Length(), 0.0f);
    EXPECT_EQ((two->position - board->mWorld->FindPoint("SMASHER2")).Length(), 0.0f);
    EXPECT_EQ(one->angle, 0.0f);
    EXPECT_EQ(two->angle, -90.0f);
    EXPECT_FALSE(one->smashed || two->smashed);
}

TEST_F(GlassBoard, ATokenRingsUnderAFirmHitAndShattersUnderAHardOne) {
    struct Case {
        float speed;
        bool ting, smash;
    } cases[] = {{1.9f, false, false}, {2.0f, true, false}, {3.0f, true, false}, {3.75f, false, true}, {6, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // A smashed token stays smashed, so every speed needs a new board. The sounds belong to
        // the game and outlive the board, which is why they are stopped before the hit is counted.
        auto board = Build();
        StopSounds();
        PlayerRecord* record = mGame->Record(0);
        record->mPendingTime = 0;
        Ball ball(board.get());
        ball.mOwner = 0;
        Hit(*board, ball, "N:TENBONUS2", c.speed);
        EXPECT_EQ(Playing(mGame->mSoundTing), c.ting ? 1 : 0);
        EXPECT_EQ(Playing(mGame->mSoundGlassBonus), c.smash ? 1 : 0);
        EXPECT_EQ(board->GetToken(2)->smashed, c.smash);
        EXPECT_FALSE(board->GetToken(1)->smashed);
        EXPECT_EQ(record->mPendingTime, c.smash ? BoardLevelGlass::kTokenTime : 0);
        EXPECT_EQ(Popups(*board), c.smash ? 1 : 0);
    }
}

TEST_F(GlassBoard, AShatteredTokenGivesItsTimeOnceAndNeverRingsAgain) {
    auto board = Build();
    PlayerRecord* record = mGame->Record(0);
    Ball ball(board.get());
    ball.mOwner = 0;
    // The lower-case name here and the upper-case one further down reach the same token, so the
    // match ignores case.
    Hit(*board, ball, "n:tenbonus1", 4.0f);
    ASSERT_TRUE(board->GetToken(1)->smashed);
    ASSERT_EQ(record->mPendingTime, 1000);
    record->mPendingTime = 0;
    StopSounds();
    // On a whole token 5.0 would shatter and 2.5 would ring, so the pair covers both responses
    // that a smashed token must no longer give.
    for (float speed : {5.0f, 2.5f}) Hit(*board, ball, "N:TENBONUS1", speed);
    EXPECT_EQ(record->mPendingTime, 0);
    // The one popup is left over from the first hit. The pending time was cleared in between, so
    // any second award would show as more than 0.
    EXPECT_EQ(Popups(*board), 1);
    EXPECT_EQ(Playing(mGame->mSoundTing) + Playing(mGame->mSoundGlassBonus), 0);
    // The other token is still whole.
    Hit(*board, ball, "N:TENBONUS2", 4.0f);
    EXPECT_EQ(record->mPendingTime, 1000);
}

// Each pass breaks one of the two conditions for the award: the first has an owner but is a time
// trial, the second is a tournament but has owner -1. The token shatters in both.
TEST_F(GlassBoard, InATimeTrialOrForABallOfNobodyATokenShattersForNoTime) {
    for (bool trial : {true, false}) {
        SCOPED_TRACE(trial ? "time trial, player's ball" : "tournament, a ball of nobody");
        TimeTrial(trial);
        auto board = Build();
        PlayerRecord* record = mGame->Record(0);
        record->mPendingTime = 0;
        Ball ball(board.get());
        ball.mOwner = trial ? 0 : -1;
        Hit(*board, ball, "N:TENBONUS1", 3.75f);
        EXPECT_TRUE(board->GetToken(1)->smashed);
        EXPECT_EQ(record->mPendingTime, 0);
        EXPECT_EQ(Popups(*board), 0);
    }
}

TEST_F(GlassBoard, GlassSlowsTheBallForFifteenTicks) {
    auto board = Build();
    Ball ball(board.get());
    ball.mOwner = 0;
    struct Case {
        const char* part;
        int slowed;
    } cases[] = {{"N:GLASS", 15}, {"n:glass7", 15}, {"N:GLAS", 0}, {"N:TENBONUS1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Cleared for every case, or the 15 left by an earlier row would hide a part that sets
        // nothing.
        ball.mSlowedTicks = 0;
        Hit(*board, ball, c.part, 1.0f);
        EXPECT_EQ(ball.mSlowedTicks, c.slowed);
    }
}

TEST_F(GlassBoard, TheRunBuildsTheGlassBoard) {
    std::unique_ptr<Board> board(CreateRaceBoard(BoardLevelGlass::kRaceNumber));
    ASSERT_NE(board, nullptr);
    EXPECT_STREQ(board->mDebugName, "Board (Glass)");
    board->Load();
    EXPECT_EQ(board->mTitle, "GLASS RACE");
    // Nothing is checked after these ticks; they show that a board made by the factory can run
    // once loaded.
    for (int i = 0; i < 30; ++i) board->Update();
}

}  // namespace
