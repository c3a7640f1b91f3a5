/*
 * Plays the results of a time trial as a timeline driven by mTick. SubStep moves it on, counts the
 * shown times up and hands out awards at fixed ticks, while Draw reveals each row by comparing
 * mTick with the same constants. Update runs one SubStep, or kFastSteps of them once a press has
 * turned fast-forward on. Past kEndTick it waits for another press before letting the overlay
 * finish. Medals and the best time are written straight into the game's records for the course.
 */
#include "game/screens/GoalReachedOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/audio/Sound.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/SparkleParticle.h"

namespace {

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);

// Added to a shown time on each step until the real value caps it: a time of 1000 is reached in 8
// steps.
constexpr int32_t kCountStep = 125;
constexpr int32_t kTimeCountTick = 125;
constexpr int32_t kBestCountTick = 225;
constexpr int32_t kPictureTick = 325;
constexpr int32_t kTopCountTick = 350;
constexpr int32_t kTopCheckTick = 425;
// Lies beyond kTopAwardTick, so jumping here passes over the test for tick 480 and the weasel's
// award cannot fire.
constexpr int32_t kTopSkipTick = 495;
constexpr int32_t kTopAwardTick = 480;
constexpr int32_t kBrokenTick = 520;
constexpr int32_t kBrokenCountTick = 545;
constexpr int32_t kDizzyTick = 620;
constexpr int32_t kDizzyCountTick = 645;
constexpr int32_t kMedalTimeTicks[3] = {720, 745, 770};
// Matched with ==, unlike the reveal ticks, which use >. A jump in mTick across one of these would
// lose that medal.
constexpr int32_t kMedalAwardTicks[3] = {845, 900, 955};
constexpr int kRingSparkles = 18;
constexpr float kTopRingRadius = 74.0f;
constexpr float kMedalRingRadius = 30.0f;

}  // namespace

GoalReachedOverlay::GoalReachedOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
    mTimer.mPeriod = 50;
    if (game && game->mGraphics) mWeaselPicture = std::make_unique<Sprite>(game->mGraphics, "textures\\ranks\\weasel.png");
    // Without a board the race is -1, which the range check below turns away. The best time is
    // replaced before anything is drawn, so BestTime already includes this race, and Draw can
    // recognise a new or equalled record by comparing the two.
    const int race = board ? board->RaceNumber() : -1;
    if (game && record && race >= 0 && race < GameApp::kCourseRecordSlots && record->mTime < game->mBestTime[race])
        game->mBestTime[race] = record->mTime;
}

GoalReachedOverlay::~GoalReachedOverlay() = default;

int32_t GoalReachedOverlay::BestTime() const {
    const int race = mBoard ? mBoard->RaceNumber() : -1;
    if (!mGame || race < 0 || race >= GameApp::kCourseRecordSlots) return GameApp::kNoBestTime;
    return mGame->mBestTime[race];
}

// The timer and the sparkles move once per update, even when fast-forward runs many steps.
void GoalReachedOverlay::Update() {
    mTimer.Tick();
    mSparkles.Update();
    if (mWaiting && mReady) {
        if (Pressed()) {
            // One tick short of the duration. mLeaving must be set as well: mTick is still above
            // kEndTick, and the check at the end of this method would otherwise start the wait
            // again.
            mTick = mDuration - 1;
            mWaiting = false;
            mLeaving = true;
        }
        return;
    }
    // A press that turns fast-forward on takes effect in the same update.
    for (int i = 0; i < kFastSteps; ++i) {
        SubStep();
        if (!mFastForward) break;
    }
    if (mTick > kEndTick && !mLeaving) {
        mWaiting = true;
        // With no press so far there is nothing to let go of, so the prompt can be answered at
        // once. Otherwise mReady comes from SubStep, which keeps running until it sees the button
        // released.
        if (!mPressed) mReady = true;
    }
}

void GoalReachedOverlay::SubStep() {
    Advance();
    if (mBoard) {
        float& hud = mBoard->HeadsUpFade();
        // The heads-up display fades from 1 to 0 in about 20 steps; the panel below takes about 50
        // to appear, and the bar 40 to slide in from 800.
        hud = std::max(0.0f, hud - 0.05f);
    }
    mPanelAlpha = std::min(1.0f, mPanelAlpha + 0.02f);
    mBarSlide = std::max(0, mBarSlide - 20);

    const int32_t time = mRecord ? mRecord->mTime : 0;
    const RaceTargets targets = mBoard ? mBoard->Targets() : RaceTargets();
    if (mTick > kTimeCountTick) mShownTime = std::min(mShownTime + kCountStep, time);
    if (mTick > kBestCountTick) mShownBest = std::min(mShownBest + kCountStep, BestTime());
    if (mTick > kTopCountTick) mShownTop = std::min(mShownTop + kCountStep, targets.weasel);

    // Slower than the weasel: its award is skipped.
    if (mTick == kTopCheckTick && time > targets.weasel) mTick = kTopSkipTick;
    const int race = mBoard ? mBoard->RaceNumber() : -1;
    // Null without a game or for a race outside the record slots; the award tests below rely on
    // that to skip.
    GameApp::MedalRecord* medals =
        mGame && race >= 0 && race < GameApp::kCourseRecordSlots ? &mGame->mMedals[race] : nullptr;
    // A medal already held is not awarded again, so the sound and the ring come only the first
    // time.
    if (mTick == kTopAwardTick && time <= targets.weasel && medals && !medals->weasel) {
        Award(medals->weasel);
        for (int k = 0; k < kRingSparkles; ++k) {
            const float a = float(k) * 20.0f * float(M_PI) / 180.0f;
            if (!mGame) break;
            auto* sparkle = new SparkleParticle(mGame);
            sparkle->mPosition = Vec3(648.0f + kTopRingRadius * std::sin(a), 227.0f + kTopRingRadius * std::cos(a), 0.0f);
            sparkle->mVelocity = Vec3(std::sin(a), std::cos(a), 0.0f);
            mSparkles.Add(sparkle);
        }
    }
    if (mTick > kPictureTick) {
        // Shrinks by a fifth each step, so the picture arrives fast and settles slowly. From 800
        // it falls below 1 on the 30th step and is then snapped to 0, which multiplying alone
        // would be slow to reach.
        mPictureSlide *= 0.8f;
        if (mPictureSlide < 1.0f) mPictureSlide = 0.0f;
    }
    const int32_t medalTimes[3] = {targets.bronze, targets.silver, targets.gold};
    // Each centre is 43 right of and 62 below the matching entry of kMedalSpots in Draw; move the
    // two together.
    static constexpr float kRingCentres[3][2] = {{317.0f, 429.0f}, {338.0f, 465.0f}, {363.0f, 501.0f}};
    for (int m = 0; m < 3; ++m) {
        if (mTick != kMedalAwardTicks[m] || time > medalTimes[m] || !medals) continue;
        // A reference into the game's record, so Award marks the medal there. Each medal is tested
        // by itself, and one race can earn several, each at its own tick.
        uint8_t& held = m == 0 ? medals->bronze : m == 1 ? medals->silver : medals->gold;
        if (held) continue;
        Award(held);
        AddRing(kRingCentres[m][0], kRingCentres[m][1], kMedalRingRadius);
    }

    ++mSinceButton;
    // The first press starts fast-forward for good. mReady needs a later step without a press, so
    // the press that hurried the count does not also close the overlay.
    if (Pressed()) {
        mSinceButton = 0;
        mFastForward = true;
        mPressed = true;
    } else if (mPressed) {
        mReady = true;
    }
}

void GoalReachedOverlay::Award(uint8_t& medal) {
    medal = 1;
    if (mGame && mGame->mSoundBonuspop) mGame->mSoundBonuspop->Play(1.0f);
}

// Spreads 18 sparkles 20 degrees apart, a full circle, each moving outward from the centre. For
// bronze the first starts at (317, 459), 30 below the centre, with velocity (0, 1).
void GoalReachedOverlay::AddRing(float cx, float cy, float radius) {
    if (!mGame) return;
    for (int k = 0; k < kRingSparkles; ++k) {
        const float a = float(k) * 20.0f * float(M_PI) / 180.0f;
        auto* sparkle = new SparkleParticle(mGame);
        sparkle->mPosition = Vec3(cx + radius * std::sin(a), cy + radius * std::cos(a), 0.0f);
        sparkle->mVelocity = Vec3(std::sin(a), std::cos(a), 0.0f);
        mSparkles.Add(sparkle);
    }
}

// Later calls cover earlier ones: panel, pictures, text, small medals, then sparkles. The times
// are compared afresh here, so Draw changes no records.
void GoalReachedOverlay::Draw(Graphics* graphics) {
    DrawPanel(graphics, 40.0f, 25.0f, 702.0f, 569.0f, mPanelAlpha);
    if (mWeaselPicture) mWeaselPicture->DrawCentered(float(int(196.0f - mPictureSlide)), 258.0f, kWhite);
    DrawCaptionBar(graphics, mBarSlide, kCaption);
    const int32_t time = mRecord ? mRecord->mTime : 0;
    const RaceTargets targets = mBoard ? mBoard->Targets() : RaceTargets();
    if (mTick > kTopAwardTick && time <= targets.weasel && mGame && mGame->mSpriteGoldenweasel)
        mGame->mSpriteGoldenweasel->Draw(520.0f, 99.0f, kWhite);
    Font* big = BigFont();
    if (big) {
        if (mTick > 100) {
            big->DrawShadowedRight("RACE TIME:", 490, 132, 3, 3, kWhite, kBlack);
            DrawTime(mShownTime, 550, 132, kWhite);
        }
        if (mTick > 200) {
            big->DrawShadowedRight("BEST RACE TIME:", 490, 168, 3, 3, kWhite, kBlack);
            // Green when this race set or equalled the best time.
            DrawTime(mShownBest, 550, 168, time == BestTime() ? kGreen : kWhite);
        }
        if (mTick > kPictureTick) {
            big->DrawShadowedRight("WEASEL'S TIME:", 490, 204, 3, 3, kWhite, kBlack);
            DrawTime(mShownTop, 550, 204, mTick > kTopCheckTick && time <= targets.weasel ? kGreen : kWhite);
        }
        char text[32];
        const int32_t falls = mRecord ? mRecord->mFalls : 0;
        const int32_t bonks = mRecord ? mRecord->mBonks : 0;
        if (mTick > kBrokenTick) big->DrawShadowedRight("BROKEN BALLS:", 590, 260, 3, 3, kWhite, kBlack);
        if (mTick > kBrokenCountTick) {
            std::snprintf(text, sizeof text, "%d", int(falls));
            // No falls is green, 1 to 5 yellow, 6 or more red.
            big->DrawShadowedLeft(text, 605, 260, 3, 3, falls > 5 ? kRed : falls > 0 ? kYellow : kGreen, kBlack);
        }
        if (mTick > kDizzyTick) big->DrawShadowedRight("DIZZIED BALLS:", 590, 296, 3, 3, kWhite, kBlack);
        if (mTick > kDizzyCountTick) {
            std::snprintf(text, sizeof text, "%d", int(bonks));
            big->DrawShadowedLeft(text, 605, 296, 3, 3, bonks == 0 ? kGreen : kWhite, kBlack);
        }
        static constexpr const char* kMedalLabels[3] = {"BRONZE TIME:", "SILVER TIME:", "GOLD TIME:"};
        const int32_t medalTimes[3] = {targets.bronze, targets.silver, targets.gold};
        for (int m = 0; m < 3; ++m) {
            if (mTick <= kMedalTimeTicks[m]) continue;
            // Rows at 368, 404 and 440.
            const int y = 368 + 36 * m;
            big->DrawShadowedRight(kMedalLabels[m], 610, y, 3, 3, kWhite, kBlack);
            DrawTime(medalTimes[m], 670, y, time <= medalTimes[m] ? kGreen : kWhite);
        }
    }
    if (mGame) {
        Sprite* smallMedals[3] = {mGame->mSpriteBronzeSmall, mGame->mSpriteSilverSmall, mGame->mSpriteGoldSmall};
        static constexpr float kMedalSpots[3][2] = {{274.0f, 367.0f}, {295.0f, 403.0f}, {320.0f, 439.0f}};
        const int32_t medalTimes[3] = {targets.bronze, targets.silver, targets.gold};
        // Depends on this race's time alone, so a medal held from before is shown again when
        // earned again, only without the ring and sound.
        for (int m = 0; m < 3; ++m)
            if (mTick > kMedalAwardTicks[m] && time <= medalTimes[m] && smallMedals[m])
                smallMedals[m]->Draw(kMedalSpots[m][0], kMedalSpots[m][1], kWhite);
    }
    if (graphics) mSparkles.Draw(*graphics);
    if (mWaiting) DrawClickPrompt(465, 555);
}
