/*
 * Keeps the board's pending count in step with an overlay's life and supplies the drawing helpers
 * that the result panels share. The constructor takes one unit of the count, and Advance, called
 * once per step, gives it back. The helpers draw nothing when the game, font or picture they need
 * is missing.
 */
#include "game/screens/BoardOverlay.h"

#include <cstdio>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"

namespace {

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBarYellow(1.0f, 1.0f, 0.0f, 1.0f);
constexpr const char* kClickPrompt = "Click the mouse to continue!";

}  // namespace

BoardOverlay::BoardOverlay(OverlayHost* board, PlayerRecord* record, GameApp* game)
    : mBoard(board), mRecord(record), mGame(game) {
    if (mBoard) ++mBoard->PendingOverlays();
}

BoardOverlay::~BoardOverlay() = default;

// An overlay that overrides this must call Advance itself, or its tick stands still and the board
// keeps waiting.
void BoardOverlay::Update() { Advance(); }

void BoardOverlay::Draw(Graphics*) {}

void BoardOverlay::Advance() {
    ++mTick;
    // The comparison is strict: a duration of 500 releases on the 501st step, and a duration of 0
    // on the first. The flag keeps later steps from releasing again.
    if (mTick > mDuration && mHoldsPending) {
        ReleasePending();
        mHoldsPending = false;
    }
}

// This leaves mHoldsPending alone, so a caller other than Advance has to clear the flag too, or
// the unit is given back twice.
void BoardOverlay::ReleasePending() {
    if (!mBoard) return;
    int32_t& pending = mBoard->PendingOverlays();
    if (pending > 0) --pending;
}

bool BoardOverlay::Pressed() const { return mGame && mGame->ButtonPressed(0); }

float BoardOverlay::ScoreScale(float x) const { return mGame ? mGame->ScoreScale(x) : x; }

Font* BoardOverlay::BigFont() const { return mGame ? mGame->mFontShowcardgothic28 : nullptr; }

Font* BoardOverlay::SmallFont() const { return mGame ? mGame->mFontShowcardgothic14 : nullptr; }

// The panel picture is mirrored left to right.
void BoardOverlay::DrawPanel(Graphics*, float px, float py, float pw, float ph, float alpha) const {
    if (!mGame || !mGame->mSpriteBlueblot) return;
    mGame->mSpriteBlueblot->DrawStretched(Rect(px, py, pw, ph), Rect(1.0f, 0.0f, 0.0f, 1.0f),
                                          Color(1.0f, 1.0f, 1.0f, alpha));
}

void BoardOverlay::DrawCaptionBar(Graphics* graphics, int slide, const char* caption) const {
    if (graphics) graphics->FillRect(slide, 35, 800, 50, kBarYellow);
    // The caption moves at twice the bar's speed and from the other side: its centre is at -1200
    // when slide is 800 and at 400 when slide is 0.
    if (Font* font = BigFont()) font->DrawShadowedCentered(caption, (200 - slide) * 2, 35, 3, 3, kWhite, kBlack);
}

void BoardOverlay::DrawTime(int32_t time, int px, int py, const Color& colour) const {
    char seconds[16];
    char tenths[16];
    std::snprintf(seconds, sizeof seconds, "%d", time / 100);
    // The time is in hundredths and the last digit is dropped, not rounded: 1239 shows as 12 and
    // .3.
    std::snprintf(tenths, sizeof tenths, ".%.1d", (time / 10) % 10);
    // The shadow takes the text's alpha so that both fade together.
    const Color shadow(0.0f, 0.0f, 0.0f, colour.a);
    if (Font* font = BigFont()) font->DrawShadowedRight(seconds, px, py, 3, 3, colour, shadow);
    if (Font* font = SmallFont()) font->DrawShadowedLeft(tenths, px, py + 20, 3, 3, colour, shadow);
}

void BoardOverlay::DrawClickPrompt(int px, int py) const {
    if (Font* font = SmallFont()) font->DrawShadowedCentered(kClickPrompt, px, py, 2, 2, kWhite, kBlack);
}
