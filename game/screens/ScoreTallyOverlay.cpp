/*
 * Plays the tally as a timeline of sub-steps driven by mTick. SubStep counts the shown time and
 * par up, turns them into mBonus, adds that to the record's score at kScoreTick and slides the
 * rank in; Draw shows whatever state those steps have reached. Update runs one sub-step, or up to
 * kFastSteps of them while fast-forwarding. Once the rank has arrived, mWaiting stops the timeline
 * until a press.
 */
#include "game/screens/ScoreTallyOverlay.h"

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
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kPaleGreen(0.8f, 1.0f, 0.8f, 1.0f);
const Color kPaleBlue(0.75f, 0.75f, 1.0f, 1.0f);

// A shown value of 6000 takes 48 sub-steps to count up.
constexpr int32_t kCountStep = 125;        // units counted per sub-step
constexpr int32_t kTimeCountTick = 125;
constexpr int32_t kParCountTick = 225;
constexpr int32_t kPictureTick = 325;
constexpr int32_t kTimeBonusTick = 350;
constexpr int32_t kParBonusTick = 375;
constexpr float kParBonus = 1000.0f;
// A second press fast-forwards again only this many sub-steps after the
// first, so one long press does not skip the whole tally.
constexpr int32_t kSecondPressGap = 25;

}  // namespace

const char* const ScoreTallyOverlay::kCaptions[kCaptionCount] = {"YOU MADE IT!", "NICE GOING!", "WUMBLERIFFIC!",
                                                                 "GOAL!", "EXCELLENT!"};

ScoreTallyOverlay::ScoreTallyOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game), mCaption(kCaptions[gRandom.Next(kCaptionCount)]) {
    mDuration = kDuration;
    mTimer.mPeriod = 50;
    mWumbler = game ? game->mSpriteWumby1 : nullptr;
}

ScoreTallyOverlay::~ScoreTallyOverlay() = default;

void ScoreTallyOverlay::Update() {
    mTimer.Tick();
    if (mWaiting) {
        if (Pressed()) {
            mWaiting = false;
            // Puts the timeline just short of its end. The rank slide is already 0 by now, so the
            // sub-steps that follow do not start the wait again.
            mTick = mDuration - 1;
        }
        return;
    }
    // A press that turns fast-forward on takes effect in the same update.
    for (int i = 0; i < kFastSteps && !mWaiting; ++i) {
        SubStep();
        if (!mFastForward) break;
    }
}

void ScoreTallyOverlay::SubStep() {
    Advance();
    if (mBoard) {
        float& hud = mBoard->HeadsUpFade();
        hud = std::max(0.0f, hud - 0.05f);
    }
    mPanelAlpha = std::min(1.0f, mPanelAlpha + 0.02f);
    mBarSlide = std::max(0, mBarSlide - 20);

    const int32_t time = mRecord ? mRecord->mTime : 0;
    const int32_t par = mBoard ? mBoard->Targets().par : 0;
    // The cap makes the last step land on the exact value: 5950 goes to 6000, not 6075, when the
    // time is 6000.
    if (mTick > kTimeCountTick) mShownTime = std::min(mShownTime + kCountStep, time);
    if (mTick > kParCountTick) mShownPar = std::min(mShownPar + kCountStep, par);

    // The bonuses come from the counted values, not the final ones.
    if (mTick > kTimeBonusTick && mBonus == 0) mBonus = int32_t(ScoreScale(float(mShownTime / 10 * 10)));
    // Tested for one exact tick so the par bonus is added once; a time equal to the par earns it.
    if (mTick == kParBonusTick && mShownTime >= mShownPar) mBonus = int32_t(ScoreScale(kParBonus) + float(mBonus));

    if (mTick > kPictureTick) {
        // Each sub-step keeps four fifths of the distance: 800, 640, 512 and so on. The product
        // never reaches 0 by itself, so it snaps there below 1, after 30 steps.
        mPictureSlide *= 0.8f;
        if (mPictureSlide < 1.0f) mPictureSlide = 0.0f;
    }
    // An exact tick again, so the score is paid once. The rank is looked up after the bonus is in,
    // and fast-forward ends here so the rank slides in at normal speed.
    if (mTick == kScoreTick) {
        if (mRecord) mRecord->mScore += float(mBonus);
        mRank = RankOf(mRecord ? mRecord->mScore : 0.0f);
        if (mGame && mGame->mGraphics) mRankPicture = std::make_unique<Sprite>(mGame->mGraphics, RankPictureFile(mRank).c_str());
        mFastForward = false;
    }
    if (mTick > kScoreTick) {
        const int32_t previous = mRankSlide;
        mRankSlide = int32_t(float(mRankSlide) * 0.8f);
        if (mRankSlide < 1) {
            // Only the step that brings the slide from above 0 to 0 starts the wait; later steps
            // find it at 0 already.
            if (previous != 0) mWaiting = true;
            mRankSlide = 0;
        }
        // From here on a press is handled as a second one, even if there was no first.
        mFirstPress = true;
    }

    ++mSinceFirstPress;
    if (Pressed()) {
        if (!mFirstPress) {
            mFirstPress = true;
            mSinceFirstPress = 0;
            mFastForward = true;
        } else if (mSinceFirstPress > kSecondPressGap && !mSecondPress) {
            mSecondPress = true;
            mFastForward = true;
        }
    }
}

void ScoreTallyOverlay::Draw(Graphics* graphics) {
    DrawPanel(graphics, 40.0f, 25.0f, 702.0f, 569.0f, mPanelAlpha);
    // The slide is subtracted, so the picture comes in from the left and rests at x 196.
    if (mWumbler) mWumbler->DrawCentered(float(int(196.0f - mPictureSlide)), 288.0f, kWhite);
    DrawCaptionBar(graphics, mBarSlide, mCaption);
    Font* big = BigFont();
    Font* small = SmallFont();
    char text[64];
    if (mTick > 100 && big) {
        big->DrawShadowedRight("TIME REMAINING:", 490, 132, 3, 3, kWhite, kBlack);
        if (mShownTime > 0) DrawTime(mShownTime, 550, 132, kWhite);
    }
    // Both values are 0 before counting starts, which passes this test, so its uses below are also
    // bound to ticks.
    const bool madePar = mShownTime >= mShownPar;
    if (mTick > 200 && big) {
        big->DrawShadowedRight("PAR FOR THE COURSE:", 490, 168, 3, 3, kWhite, kBlack);
        const bool green = mTick >= 301 && mTick <= 374 && madePar;
        if (mShownPar > 0) DrawTime(mShownPar, 550, 168, green ? kGreen : kWhite);
    }
    if (mTick > kParBonusTick && madePar && small) {
        std::snprintf(text, sizeof text, "Bonus +%d!", int(ScoreScale(kParBonus)));
        small->DrawShadowedLeft(text, 575, 185, 3, 3, kGreen, kBlack);
    }
    if (mTick > kPictureTick && big) {
        big->DrawShadowedRight("BONUS:", 490, 254, 3, 3, kWhite, kBlack);
        if (mBonus != 0) {
            std::snprintf(text, sizeof text, "%d", int(mBonus));
            big->DrawShadowedLeft(text, 515, 254, 3, 3, kWhite, kBlack);
        }
    }
    if (big) {
        // With the slide at 800 the right edge lies at -340, off the screen, so the rank can be
        // drawn from the start without showing.
        big->DrawShadowedRight("YOUR RANK:", 460 - mRankSlide, 340, 3, 3, kWhite, kBlack);
        big->DrawShadowedRight(RankTitles[mRank], 460 - mRankSlide, 376, 3, 3, mTimer.mOn ? kPaleGreen : kWhite, kBlack);
    }
    if (mRankPicture) {
        // The slide is added here and subtracted for the text, so picture and title close in from
        // opposite sides.
        if (graphics) graphics->FillRect(476 + mRankSlide, 324, 186, 186, kPaleBlue);
        mRankPicture->DrawInRect(Rect(float(483 + mRankSlide), 331.0f, 170.0f, 170.0f), kWhite);
    }
    if (mWaiting) DrawClickPrompt(465, 555);
}
