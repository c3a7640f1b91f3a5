/*
 * Slides in the winner's banner and, when its step count is reached, marks both players' records
 * as done; a press makes several steps run per update.
 */
#include "game/screens/WinnerBanner.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"

WinnerBanner::WinnerBanner(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : BoardOverlay(board, record, game) {
    mDuration = kDuration;
}

void WinnerBanner::Update() {
    // A press counts once the slide is over, 40 steps of 20 from 800, and stays in force.
    if (mSlide == 0 && Pressed()) mFastForward = true;
    const int steps = mFastForward ? kFastSteps : 1;
    for (int i = 0; i < steps; ++i) {
        Advance();
        mSlide = std::max(0, mSlide - 20);
        if (mTick >= kDuration) {
            // Both racers are done: the board fades out to the picker.
            for (int player = 0; player < 2; ++player)
                if (PlayerRecord* racer = mBoard ? mBoard->Record(player) : nullptr) racer->mFinishState = PlayerRecord::kDone;
            // Leaves the loop so that no fast steps run past the end.
            return;
        }
    }
}

void WinnerBanner::Draw(Graphics* graphics) {
    if (graphics) graphics->FillRect(mSlide, 259, 800, 65, Color(0.0f, 0.0f, 1.0f, 0.75f));
    if (!mGame || !mGame->mSpriteWinner2p) return;
    const bool firstPlayerWon = mRecord && mRecord->mIndex == 0;
    // Comes from the left while the bar comes from the right; without a record it goes to 600.
    mGame->mSpriteWinner2p->DrawCentered(float((firstPlayerWon ? 200 : 600) - mSlide), 290.0f, Color(1.0f, 1.0f, 1.0f, 1.0f));
}
