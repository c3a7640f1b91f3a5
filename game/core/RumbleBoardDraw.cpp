// The arena's one full-screen view and its heads-up display: the fight
// timer, the score balls in the players' corners and the tie breaker.
#include <cstdio>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/RumbleBoard.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kYellow(1.0f, 1.0f, 0.0f, 1.0f);
constexpr int32_t kBlinkBelow = 1100;
// Both limits are in hundredths as displayed: below 11.0 the digits blink red, below 6.0 they stay
// red.
constexpr int32_t kRedBelow = 600;

// The score ball of each player: its centre and colour.
struct Corner {
    int x, y;
    Color colour;
};
// Indexed by player number, in virtual screen coordinates.
const Corner kCorners[4] = {{75, 75, {1.0f, 1.0f, 1.0f, 1.0f}},
                            {725, 75, {0.0f, 0.0f, 1.0f, 1.0f}},
                            {75, 525, {1.0f, 0.0f, 0.0f, 1.0f}},
                            {725, 525, {1.0f, 1.0f, 0.0f, 1.0f}}};
constexpr int kScoreAbove = 59;

}  // namespace

// The world is drawn first and the timer and scores last, so they lie on top. The view ball is
// cleared because one camera serves all the players.
void RumbleBoard::Draw(Graphics* graphics) {
    if (graphics == nullptr) graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (graphics == nullptr) return;
    graphics->SetViewport(0, 0);
    if (mCamera != nullptr) graphics->SetCamera(mCamera);
    mViewBall = nullptr;
    DrawWorld();
    DrawBalls();
    DrawObjects();
    DrawTimers();
    DrawScore();
}

void RumbleBoard::DrawTimers() {
    Graphics* graphics = Game != nullptr ? Game->mGraphics : nullptr;
    if (Game == nullptr) return;
    const int c = kVirtualWidth / 2;
    if (Game->mSpriteTimerblot != nullptr)
        Game->mSpriteTimerblot->DrawInRect(Rect(float(c - 88), 10.0f, 180.0f, 105.0f),
                                           Color(mTintR, mTintG, mTintB, mHudFade));
    Font* large = Game->mFontShowcardgothic72;
    Font* small = Game->mFontShowcardgothic28;
    const Color shadow(0.0f, 0.0f, 0.0f, mHudFade);
    // The digits give way to the blinking tie breaker text at the end of this method, as the timer
    // stands at 0 by then.
    if (!mTieBreaker) {
        Color digits(1.0f, 1.0f, 1.0f, mHudFade);
        if (mFightTimer < kRedBelow || (mFightTimer < kBlinkBelow && mTimer50.mOn)) digits = Color(1.0f, 0.0f, 0.0f, mHudFade);
        char seconds[16];
        char tenths[16];
        // A timer of 4237 gives "42" here and ".3" below, from 423 % 10. The seconds end at the x
        // where the tenths begin, so the point stays in place as the number of digits changes.
        std::snprintf(seconds, sizeof seconds, "%d", int(mFightTimer / 100));
        std::snprintf(tenths, sizeof tenths, ".%.1d", int((mFightTimer / 10) % 10));
        if (large != nullptr) large->DrawShadowedRight(seconds, c + 38, 0, 5, 5, digits, shadow);
        if (small != nullptr) small->DrawShadowed(tenths, c + 38, 57, 5, 5, digits, shadow);
    }
    for (int player = 0; player < PlayerRecord::kPlayerCount; ++player) {
        if (!TakesPart(player)) continue;
        // A player who takes no part leaves an empty corner; the others keep theirs, since the
        // corner follows the player number and not a running count.
        const Corner& corner = kCorners[player];
        if (Game->mSpriteScoreball != nullptr)
            Game->mSpriteScoreball->DrawCentered(float(corner.x), float(corner.y), corner.colour);
        char score[16];
        std::snprintf(score, sizeof score, "%d", int(mScores[player]));
        if (large != nullptr) large->DrawShadowedCentered(score, corner.x, corner.y - kScoreAbove, 5, 5, kWhite, kBlack);
    }
    // Overlays come after the score balls, so the winner banner covers them where they meet.
    const int32_t cursor = mOverlays.NewCursor();
    for (BoardOverlay* overlay = mOverlays.First(cursor); overlay; overlay = mOverlays.Next(cursor))
        overlay->Draw(graphics);
    if (mTieBreaker && mBlinkTimer.mOn && small != nullptr)
        small->DrawShadowedCentered("TIE BREAKER!", 400, 40, 3, 3, kYellow, kBlack);
}
