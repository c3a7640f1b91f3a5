/*
 * Runs the banner in steps: each one advances the overlay's tick and slides the bar 20 units
 * further in, and a button press speeds the steps up. When the tick reaches the duration, the
 * fighters are marked finished. The picture is drawn from the slide and flash values that the
 * update leaves behind.
 */
#include "game/screens/ArenaWinnerBanner.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

ArenaWinnerBanner::ArenaWinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
}

// The win counts once the fight's board is gone, whenever that is.
ArenaWinnerBanner::~ArenaWinnerBanner() {
    if (!mGame || !mRecord) return;
    const int index = mRecord->mIndex;
    // A record whose index lies outside the controller slots adds no win.
    if (index >= 0 && index < GameApp::kControllerSlots) mGame->mPartyWins[index] += kWinCount;
}

Color ArenaWinnerBanner::PlayerColour(int index) {
    switch (index) {
        case 1: return Color(0.0f, 0.5f, 1.0f, 1.0f);
        case 2: return Color(1.0f, 0.25f, 0.25f, 1.0f);
        case 3: return Color(1.0f, 1.0f, 0.0f, 1.0f);
        default: return Color(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void ArenaWinnerBanner::Update() {
    // A press counts once the bar has come to rest, which takes 40 steps from 800.
    if (mSlide == 0 && Pressed()) mFastForward = true;
    // The flash fades once per update, outside the step loop, so fast forward does not shorten its
    // 40 updates.
    mFlash = std::max(0.0f, mFlash - 0.025f);
    const int steps = mFastForward ? kFastSteps : 1;
    for (int i = 0; i < steps; ++i) {
        Advance();
        mSlide = std::max(0, mSlide - 20);
        // The fighters finish at tick 500, one step before Advance gives the pending count back at
        // 501. Later updates come through here again and set the same values, leaving the loop
        // after one step.
        if (mTick >= kDuration) {
            for (int player = 0; player < GameApp::kPlayerCount; ++player) {
                PlayerRecord* fighter = mBoard ? mBoard->Record(player) : nullptr;
                if (!fighter) continue;
                fighter->mFinished = true;
                fighter->mFinishState = PlayerRecord::kDone;
            }
            return;
        }
    }
}

void ArenaWinnerBanner::Draw(Graphics* graphics) {
    if (graphics) graphics->FillRect(mSlide, 259, 800, 65, Color(0.0f, 0.0f, 1.0f, 0.75f));
    if (mGame && mGame->mSpriteWumby1) {
        const Color colour = PlayerColour(mRecord ? mRecord->mIndex : 0);
        for (int i = 0; i < 3; ++i) mGame->mSpriteWumby1->DrawCentered(400.0f, 300.0f, colour);
    }
    if (mGame && mGame->mSpriteWinner2p) {
        const Color white(1.0f, 1.0f, 1.0f, 1.0f);
        // The two pictures close in from both sides: x runs from -635 to 165 on the left and from
        // 1435 to 635 on the right.
        mGame->mSpriteWinner2p->DrawCentered(float(165 - mSlide), 290.0f, white);
        mGame->mSpriteWinner2p->DrawCentered(float(635 + mSlide), 290.0f, white);
    }
    if (mFlash > 0.0f && graphics) graphics->FillRect(0, 0, 800, 600, Color(1.0f, 1.0f, 1.0f, mFlash));
}
