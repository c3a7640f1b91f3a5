#include "game/screens/TimeBonusPopup.h"

#include <algorithm>
#include <cstdio>

#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

namespace {

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
// The popup lets the race start this long after the transfer began.
constexpr int32_t kReleaseAfterStart = 50;
// And it stays up this long after the transfer has ended.
constexpr int32_t kLinger = 100;

}  // namespace

TimeBonusPopup::TimeBonusPopup(OverlayHost* board, PlayerRecord* record, GameApp* game, const char* caption)
    : BoardOverlay(board, record, game), mCaption(caption ? caption : "") {
    mDuration = kDuration;
    // This kind keeps its own released flag.
    mHoldsPending = false;
}

void TimeBonusPopup::SetExtraTimePace() {
    mTick = mStartTick - 100;
    mExtraTimePace = true;
}

void TimeBonusPopup::Update() {
    ++mTick;
    if (mTick > mDuration) {
        mDone = true;
        if (!mReleased) {
            ReleasePending();
            mReleased = true;
        }
    }
    if (mTick == mStartTick + kReleaseAfterStart && !mReleased) {
        ReleasePending();
        mReleased = true;
    }
    if (mTick > mStartTick && mRecord && mRecord->mPendingTime > 0 && !mTransferFinished) {
        const int32_t pending = mRecord->mPendingTime;
        const int32_t left = std::max(0, pending - (mExtraTimePace ? kExtraTimePace : kRacePace));
        mRecord->mTime += pending - left;
        mRecord->mPendingTime = left;
        // The end of the transfer moves the clock on once: run every step,
        // it would hold the popup (and the race) back for ever.
        if (left == 0) {
            mTransferFinished = true;
            mTick = std::max(mTick, mDuration - kLinger);
        }
    }
}

void TimeBonusPopup::Draw(Graphics*) {
    if (mGame && mGame->mSpriteTimerblot) {
        Color tint = mBoard ? mBoard->HeadsUpTint() : kWhite;
        mGame->mSpriteTimerblot->DrawStretched(Rect(mX, mY, 180.0f, 125.0f), Rect(1.0f, 0.0f, 0.0f, 1.0f), tint);
    }
    const int32_t pending = mRecord ? mRecord->mPendingTime : 0;
    char seconds[16];
    char tenths[16];
    std::snprintf(seconds, sizeof seconds, "+%d", int(pending / 100));
    std::snprintf(tenths, sizeof tenths, ".%1d", int((pending / 10) % 10));
    if (Font* font = BigFont()) {
        font->DrawShadowed(mCaption.c_str(), int(mX - 20.0f), int(mY + 10.0f), 5, 5, kWhite, kBlack);
        font->DrawShadowedRight(seconds, int(mX + 120.0f), int(mY + 45.0f), 3, 3, kWhite, kBlack);
    }
    if (Font* font = SmallFont()) font->DrawShadowedLeft(tenths, int(mX + 120.0f), int(mY + 65.0f), 3, 3, kWhite, kBlack);
}
