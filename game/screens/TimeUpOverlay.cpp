/*
 * Runs the end-of-time panel as a sequence driven by the step count: a white flash, then the panel
 * and its lines sliding in one after another, the rank last. Once the rank has arrived, Update
 * waits for a press, then drops the panel and asks the board for the high scores. Draw changes
 * nothing; it places each part from the slides and the drop that Update keeps.
 */
#include "game/screens/TimeUpOverlay.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/screens/RankTables.h"

namespace {

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kPaleGreen(0.8f, 1.0f, 0.8f, 1.0f);
const Color kPaleBlue(0.75f, 0.75f, 1.0f, 1.0f);
constexpr const char* kCaptions[2] = {"TIME'S UP!", "OUT OF TIME!"};
// The panel has dropped out of sight.
constexpr int32_t kGoneSlide = 850;

}  // namespace

TimeUpOverlay::TimeUpOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game), mCaption(kCaptions[gRandom.Next(2)]) {
    mDuration = kDuration;
    mTimer.mPeriod = 100;
    // Without a record the rank is that of a zero score, matching the 0 that Draw prints.
    mRank = RankOf(record ? record->mScore : 0.0f);
    if (game && game->mGraphics) mRankPicture = std::make_unique<Sprite>(game->mGraphics, RankPictureFile(mRank).c_str());
}

TimeUpOverlay::~TimeUpOverlay() = default;

void TimeUpOverlay::Update() {
    Advance();
    if (mDone) return;
    if (mLeaving) {
        mDrop += 20;
        mBarSlide += 20;
        // Both slides grow by 20 a step, so from 0 the bar passes the limit at 860, after 43
        // steps. Setting mDone makes the call to the board happen once.
        if (mBarSlide > kGoneSlide) {
            mDone = true;
            if (mBoard) mBoard->GoToHighScores();
        }
        return;
    }
    if (mWaiting) {
        if (Pressed()) {
            mWaiting = false;
            mLeaving = true;
        }
        return;
    }
    mTimer.Tick();
    mFlash = std::max(0.0f, mFlash - 0.025f);
    if (mTick > 100) {
        mPanelAlpha = std::min(1.0f, mPanelAlpha + 0.02f);
        mBarSlide = std::max(0, mBarSlide - 20);
    }
    if (mTick > 225) mRacesSlide = std::max(75, mRacesSlide - 20);
    if (mTick > 250) mNemesisSlide = std::min(100, mNemesisSlide + 20);
    if (mTick > 300) mScoreSlide = std::max(137, mScoreSlide - 20);
    if (mTick > 400) {
        const int32_t previous = mRankSlide;
        // The cut to a whole number is what ends the slide: 800 goes to 640, 512 and so on down to
        // 4, 3, 2, 1, 0. The step that reaches 0 starts the wait.
        mRankSlide = int32_t(float(mRankSlide) * 0.8f);
        if (mRankSlide == 0 && previous != 0) mWaiting = true;
    }
}

void TimeUpOverlay::Draw(Graphics* graphics) {
    const int d = mDrop;
    if (mFlash > 0.0f && graphics) graphics->FillRect(0, 0, 800, 600, Color(1.0f, 1.0f, 1.0f, mFlash));
    DrawPanel(graphics, 40.0f, float(100 + d), 702.0f, 494.0f, mPanelAlpha);
    DrawCaptionBar(graphics, mBarSlide, mCaption);
    char text[160];
    if (Font* font = BigFont()) {
        std::snprintf(text, sizeof text, "RACES FINISHED: %d", mRecord ? int(mRecord->mRaceIndex) : 0);
        font->DrawShadowed(text, mRacesSlide, 220 + d, 3, 3, kWhite, kBlack);
        std::snprintf(text, sizeof text, "YOUR NEMESIS: %s", mRecord ? mRecord->mRaceLabel.c_str() : "");
        font->DrawShadowed(text, mNemesisSlide, 260 + d, 3, 3, kWhite, kBlack);
        std::snprintf(text, sizeof text, "FINAL SCORE: %.0f", mRecord ? double(mRecord->mScore) : 0.0);
        font->DrawShadowed(text, mScoreSlide, 300 + d, 3, 3, kWhite, kBlack);
        // The rank's text comes in from the left and its picture from the right on the same slide:
        // at 800 they stand at -340 and 1276, at 0 side by side.
        font->DrawShadowedRight("YOUR RANK:", 460 - mRankSlide, 390 + d, 3, 3, kWhite, kBlack);
        font->DrawShadowedRight(RankTitles[mRank], 460 - mRankSlide, 426 + d, 3, 3, mTimer.mOn ? kPaleGreen : kWhite,
                                kBlack);
    }
    if (graphics) graphics->FillRect(476 + mRankSlide, 374 + d, 186, 186, kPaleBlue);
    if (mRankPicture) mRankPicture->DrawInRect(Rect(float(483 + mRankSlide), float(381 + d), 170.0f, 170.0f), kWhite);
    if (mWaiting) DrawClickPrompt(465, 565);
}
