// The score tally and the tournament hub on real OpenGL (SDL's offscreen
// driver, no X server), read back at 800x600: the panels, bars and texts
// stand where the game puts them.
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/ScoreTallyOverlay.h"
#include "game/screens/TourneyMenu.h"
#include "OverlayFixture.h"
#include "tests/game/OpenGlGameFixture.h"

namespace {

using gametest::Near;
using gametest::Rgb;

class OverlayHubOnOpenGlTest : public gametest::OpenGlGameFixture {
protected:
    void SetUp() override {
        OpenGlGameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(LoadAndContinue());
        mGame->EndGame(true);
        RunFor(50);
    }

    // One frame, with the overlay (if any) drawn over a black screen
    // instead of the gadgets.
    std::vector<uint32_t> DrawAndRead(BoardOverlay* overlay = nullptr) {
        mGame->mGraphics->SetWorld(nullptr);
        mGame->BeginDraw();
        if (overlay) {
            mGame->mGraphics->Clear(0xFF000000u);
            overlay->Draw(mGame->mGraphics);
        } else {
            mGame->Draw();
        }
        mGame->EndDraw();
        return ReadFrame();
    }
};

TEST_F(OverlayHubOnOpenGlTest, TheTallyShowsItsLinesRightAlignedAndTheRankPicture) {
    gametest::FakeBoard board(mGame.get());
    board.mTargets.par = 3000;
    PlayerRecord* player = mGame->Record(0);
    player->mTime = 4000;
    player->mScore = 0.0f;
    ScoreTallyOverlay tally(&board, player, mGame.get());
    for (int i = 0; i < 2000 && !tally.mWaiting; ++i) tally.Update();
    ASSERT_TRUE(tally.mWaiting);
    const std::vector<uint32_t> pixels = DrawAndRead(&tally);
    ASSERT_EQ(pixels.size(), 800u * 600u);
    const Rgb white{255, 255, 255};
    // The caption bar has slid in to the left edge.
    EXPECT_TRUE(Near(At(pixels, 790, 40), {255, 255, 0}, 8));
    EXPECT_TRUE(Near(At(pixels, 5, 80), {255, 255, 0}, 8));
    // "TIME REMAINING:" and "PAR FOR THE COURSE:" end at x 490; their
    // numbers end at 550 and the tenths start there.
    for (int top : {132, 168}) {
        EXPECT_GT(Count(pixels, 250, top, 491, top + 26, white, 40), 60) << top;
        EXPECT_EQ(Count(pixels, 491, top, 497, top + 26, white, 40), 0) << top;
        EXPECT_GT(Count(pixels, 500, top, 550, top + 26, white, 40), 20) << top;
    }
    // The par was made: the green "Bonus +1000!" beside it.
    EXPECT_GT(Count(pixels, 575, 185, 700, 200, {0, 255, 0}, 40), 10);
    // The rank lines end at 460; the picture sits in its pale blue square.
    EXPECT_GT(Count(pixels, 250, 340, 461, 400, white, 40), 60);
    EXPECT_EQ(Count(pixels, 461, 340, 470, 400, white, 40), 0);
    EXPECT_TRUE(Near(At(pixels, 479, 327), {191, 191, 255}, 10));
    EXPECT_TRUE(Near(At(pixels, 658, 506), {191, 191, 255}, 10));
    // The click prompt under it.
    EXPECT_GT(Count(pixels, 300, 555, 630, 575, white, 40), 30);
}

TEST_F(OverlayHubOnOpenGlTest, TheHubShowsTheNextRaceTheFrameAndTheScore) {
    mGame->mDifficulty = GameApp::kPipsqueak;
    mGame->mRun = new Tournament(mGame.get(), false);
    Tournament* run = mGame->mRun;
    run->mRaceNumber = 3;
    run->mDisqualified = true;
    run->mTimeAfter[2] = 4550;
    run->mTimeAfter[3] = 3210;
    mGame->Record(0)->mTime = 3210;
    mGame->Record(0)->mScore = 12345.0f;
    mGame->mGadgetManager->Add(new TourneyMenu(mGame.get(), false));
    RunFor(1500);  // the column scrolls the fourth race into view
    TourneyMenu* hub = nullptr;
    for (int32_t i = 0; i < mGame->mGadgetManager->Count(); ++i)
        if (auto* found = dynamic_cast<TourneyMenu*>(mGame->mGadgetManager->Get(i))) hub = found;
    ASSERT_NE(hub, nullptr);
    hub->mBlink.mOn = true;
    const int rowTop = TourneyMenu::RowTop(3, hub->mScroll);
    ASSERT_GE(rowTop, 22);
    ASSERT_LE(rowTop, 325);
    const std::vector<uint32_t> pixels = DrawAndRead();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    const Rgb white{255, 255, 255};
    // The yellow strip over the cleared blue-grey on the right.
    EXPECT_TRUE(Near(At(pixels, 730, 20), {219, 219, 71}, 12));
    // The green frame around the next race's picture (its left bar lies
    // under the tournament picture drawn later).
    EXPECT_TRUE(Near(At(pixels, 249, rowTop + 60), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(At(pixels, 180, rowTop - 1), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(At(pixels, 200, rowTop + 128), {0, 255, 0}, 8));
    // "NEXT UP:", the title and the description start at x 320.
    EXPECT_GT(Count(pixels, 320, 10, 500, 40, white, 40), 40);
    EXPECT_EQ(Count(pixels, 300, 10, 319, 40, white, 40), 0);
    EXPECT_GT(Count(pixels, 320, 100, 700, 130, white, 40), 40);
    // The score "012345" and the time pool right-aligned at 402.
    EXPECT_GT(Count(pixels, 329, 471, 420, 486, white, 40), 20);
    EXPECT_GT(Count(pixels, 350, 521, 402, 548, white, 40), 20);
    // Disqualified, in red under the panel.
    EXPECT_GT(Count(pixels, 300, 570, 470, 590, {255, 0, 0}, 40), 20);
}

}  // namespace
