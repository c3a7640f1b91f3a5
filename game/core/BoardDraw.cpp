// How a race board draws a frame: the views, the world with its flags and
// effects, the balls back to front, the ghost, the heads-up display and the
// white fade.
#include <cstdio>

#include "framework/audio/SoundSystem.h"
#include "framework/geometry/Matrix.h"
#include "framework/geometry/MeshWorld.h"
#include "framework/graphics/Flag.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Material.h"
#include "framework/graphics/MeshWorldRenderer.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/Random.h"
#include "game/core/Ball.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/GhostRecorder.h"
#include "game/core/PlayerRecord.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kPaleBlue(0.9f, 0.9f, 1.0f, 1.0f);
const Color kTargetBlue(0.75f, 0.75f, 1.0f, 1.0f);
constexpr int kCentre = Board::kVirtualWidth / 2;
// Below these times the tournament clock warns: blinking, then red.
constexpr int32_t kBlinkBelow = 1100;
// Times are in hundredths of a second: red below 6.0 seconds, blinking below 11.0.
constexpr int32_t kRedBelow = 600;
constexpr float kGhostVisibility = 0.45f;
// Four ninths, the ratio of the target's 80-wide blot to the main clock's 180-wide one, so the
// digits shrink with their backing.
constexpr float kTargetFontScale = 0.44444445f;

struct SignSize {
    float w;
    float h;
};
// Full sizes of the ready, set and go signs, indexed by countdown phase.
constexpr SignSize kSignSizes[3] = {{341.0f, 149.0f}, {307.0f, 166.0f}, {353.0f, 216.0f}};

Color Shadow(float alpha) { return Color(0.0f, 0.0f, 0.0f, alpha); }

}  // namespace

// Draws the views first, then the clock and score once over the full screen. Each view sets the
// viewport, the ball and the camera before DrawView, because the drawing below reads that shared
// state. Without a graphics object nothing is drawn.
void Board::Draw(Graphics* graphics) {
    if (!graphics) graphics = Game ? Game->mGraphics : nullptr;
    if (!graphics) return;

    // With nobody racing, the camera is used as it stands and mViewBall keeps its earlier value.
    if (mRaceCount == 0) {
        graphics->SetViewport(0, 0);
        if (mCamera) graphics->SetCamera(mCamera);
        DrawView();
    } else if (mRaceCount == 1) {
        graphics->SetViewport(0, 0);
        PlayerRecord* racer = mRaceList.Get(0);
        mViewBall = racer ? racer->mBall : nullptr;
        // Sound is heard from the ball's position; only the single view moves the listener.
        if (mViewBall && Game && Game->mSound && Game->mSound->mListenerCount > 0) {
            SoundListener& listener = Game->mSound->mListeners[0];
            listener.x = mViewBall->mPosition.x;
            listener.y = mViewBall->mPosition.y;
            listener.z = mViewBall->mPosition.z;
        }
        SetCameraForBall(mViewBall, true);
        DrawView();
    } else {
        // Only the first two racers get a view. After the loop mViewBall is the second racer's
        // ball, and the timers and score then work from that one.
        for (int k = 0; k < 2; ++k) {
            PlayerRecord* racer = mRaceList.Get(k);
            graphics->SetViewport(k == 0 ? -1 : 1, 0);
            mViewBall = racer ? racer->mBall : nullptr;
            SetCameraForBall(mViewBall, true);
            DrawView();
        }
    }
    graphics->SetViewport(0, 0);
    DrawTimers();
    DrawScore();
}

// The order matters: DrawBalls fills the sorted list and lays down depth, and DrawObjects relies
// on both.
void Board::DrawView() {
    DrawWorld();
    DrawBalls();
    DrawObjects();
}

void Board::DrawWorld() {
    if (mWorld) mWorld->Draw(true, 1);
    Graphics* graphics = Game ? Game->mGraphics : nullptr;
    if (mFlag && graphics) {
        const int32_t c = mFlagPoints.NewCursor();
        // One flag object serves all the points, redrawn with a new transform for each. Scaling
        // and turning come before the move, so a flag turns about its own origin and not the
        // world's.
        for (NamedPoint* point = mFlagPoints.First(c); point; point = mFlagPoints.Next(c)) {
            Matrix transform;
            transform.Scale(point->mScale.x, point->mScale.y, point->mScale.z);
            transform.RotateY(360.0f - point->mRotation.y);
            transform.RotateZ(-point->mRotation.x);
            transform.Translate(point->mPosition.x, point->mPosition.y, point->mPosition.z);
            if (point->mHasMaterial) {
                const Material material = MeshWorldRenderer::ToMaterial(&point->mMaterial);
                mFlag->Draw(transform, &material);
            } else {
                mFlag->Draw(transform, nullptr);
            }
        }
    }
    if (graphics) mEffects.Draw(*graphics);
}

void Board::DrawBalls() {
    Graphics* graphics = Game ? Game->mGraphics : nullptr;

    // Farthest first: the list keeps itself sorted by each ball's key.
    mDrawList.Clear();
    // Balls and shards go into one list, so a shard can be drawn between two balls. The sort key
    // is set when the list is still empty, from whichever ball comes first, so it works even if
    // there are only shards.
    const auto addAll = [this](TypedList<Ball>& list) {
        const int32_t c = list.NewCursor();
        for (Ball* ball = list.First(c); ball; ball = list.Next(c)) {
            if (mDrawList.Count() == 0) mDrawList.SetSortKey(&ball->mDrawOrderKey, ball);
            mDrawList.InsertSorted(ball);
        }
    };
    addAll(mBalls);
    addAll(mShards);

    // Shadows are drawn before any ball and write no depth, so they cannot hide what is drawn
    // later.
    if (graphics) graphics->SetDepthWrite(false);
    for (int32_t k = 0; k < mBalls.Count(); ++k) mBalls.Get(k)->DrawShadow();
    for (int32_t k = 0; k < mShards.Count(); ++k) mShards.Get(k)->DrawShadow();
    if (graphics) graphics->SetDepthWrite(true);

    // The replay must run before the draw, as it puts the ghost ball in its place for this frame.
    // The visibility is set after it, so the ghost is drawn at 0.45 whatever value the ball held
    // before.
    if (mGhostBall && IsOneTimeTrial() && Game && Game->mBestGhost) {
        Game->mBestGhost->Replay(mGhostBall);
        mGhostBall->mVisibility = kGhostVisibility;
        mGhostBall->Draw();
    }

    const int32_t c = mDrawList.NewCursor();
    for (Ball* ball = mDrawList.First(c); ball; ball = mDrawList.Next(c)) ball->Draw();

    // Overlay parts drawn later must stay hidden behind the balls.
    if (mWorld && !mWorld->mOverlayList.empty()) {
        for (int32_t k = 0; k < mBalls.Count(); ++k) mBalls.Get(k)->DrawDepthOnly();
        for (int32_t k = 0; k < mShards.Count(); ++k) mShards.Get(k)->DrawDepthOnly();
    }
}

// Draws the world's overlay parts, then the balls' messages on top. It walks the list that
// DrawBalls built for this view, so it must run after it. The world transform is reset on both
// sides of the overlays so that no earlier mesh's placement carries over.
void Board::DrawObjects() {
    Graphics* graphics = Game ? Game->mGraphics : nullptr;
    if (graphics) graphics->SetWorld(nullptr);
    if (mWorld) mWorld->DrawOverlays();
    if (graphics) graphics->SetWorld(nullptr);
    const int32_t c = mDrawList.NewCursor();
    for (Ball* ball = mDrawList.First(c); ball; ball = mDrawList.Next(c)) ball->DrawMessage();
}

// Seconds end at px and the tenths start there, so the decimal point stays put when the number of
// digits changes. Digits past the tenths are cut, not rounded: 1234 gives "12" and ".3". Both
// fonts are shared, so each scale is multiplied for this call and then put back.
void Board::DrawTime(int32_t time, float scale, int px, int py, int tenthsY, int shadow, const Color& colour) {
    if (!Game) return;
    Font* large = Game->mFontShowcardgothic72;
    Font* tenths = Game->mFontShowcardgothic28;
    char seconds[16];
    char fraction[16];
    std::snprintf(seconds, sizeof seconds, "%d", time / 100);
    std::snprintf(fraction, sizeof fraction, ".%.1d", (time / 10) % 10);
    const Color dark = Shadow(colour.a);
    if (large) {
        const float kept = large->mScale;
        large->mScale = kept * scale;
        large->DrawShadowedRight(seconds, px, py, shadow, shadow, colour, dark);
        large->mScale = kept;
    }
    if (tenths) {
        const float kept = tenths->mScale;
        tenths->mScale = kept * scale;
        tenths->DrawShadowed(fraction, px, tenthsY, shadow, shadow, colour, dark);
        tenths->mScale = kept;
    }
}

// A party race gets only the dividing line between its two views, with no clock. Otherwise the
// clock shows the time of the viewed ball's owner, and is left out if there is none. The overlays
// are drawn in either case, even without a viewed ball.
void Board::DrawTimers() {
    Graphics* graphics = Game ? Game->mGraphics : nullptr;
    if (mViewBall && Game) {
        PlayerRecord* owner = mViewBall->OwnerRecord();
        if (IsPartyRace()) {
            if (graphics) graphics->FillRect(399, 0, 2, 600, Color(0.0f, 0.0f, 0.0f, 1.0f));
        } else if (owner) {
            const int32_t t = owner->mTime;
            if (Game->mSpriteTimerblot)
                Game->mSpriteTimerblot->DrawInRect(Rect(float(kCentre - 88), 10.0f, 180.0f, 105.0f),
                                                   Color(mTintR, mTintG, mTintB, mHudFade));
            Color digits = kWhite;
            // A tournament clock warns as it runs out; a time trial counts up.
            if (IsTournament() && !IsArena()) {
                // At 450 the digits are steadily red; at 900 they are red only while the 50 timer
                // is on, which makes them blink.
                if (t < kRedBelow) digits = kRed;
                else if (t < kBlinkBelow && mTimer50.mOn) digits = kRed;
            }
            DrawTime(t, 1.0f, kCentre + 38, 0, 57, 5, digits);
        }
    }
    const int32_t c = mOverlays.NewCursor();
    for (BoardOverlay* overlay = mOverlays.First(c); overlay; overlay = mOverlays.Next(c)) overlay->Draw(graphics);
}

// Draws the rest of the heads-up display over the clock and overlays, ending with the white sheet
// that covers it all.
void Board::DrawScore() {
    Graphics* graphics = Game ? Game->mGraphics : nullptr;
    if (!Game) return;
    Font* tenthsFont = Game->mFontShowcardgothic28;
    Font* label = Game->mFontShowcardgothic14;
    const bool party = IsPartyRace();

    // The title banner: the bar enters from the left, the title from the right.
    if (mBannerSlide > -kBannerStart) {
        if (graphics) graphics->FillRect(-2 * mBannerSlide, 135, 800, 45, Color(1.0f, 1.0f, 0.0f, 0.75f));
        if (tenthsFont)
            tenthsFont->DrawShadowedCentered(mTitle.c_str(), mBannerSlide + kCentre, 130, 5, 5, kWhite, Shadow(1.0f));
    }

    // The phase indexes both three-entry arrays, so the range check has to come first.
    if (!mStarted && mCountdownPhase >= 0 && mCountdownPhase < 3) {
        Sprite* signs[3] = {Game->mSpriteReadytext, Game->mSpriteSettext, Game->mSpriteGotext};
        Sprite* sign = signs[mCountdownPhase];
        // The sign grows about its centre until the value reaches 1: at 0.5 the first one is 170.5
        // by 74.5. Past 2.0 the last sign shakes, with new random offsets on each draw.
        const float f = mCountdownValue < 1.0f ? mCountdownValue : 1.0f;
        float cx = 400.0f;
        float cy = 480.0f;
        if (mCountdownPhase == 2 && mCountdownValue > 2.0f) {
            cx += float(gRandom.Next(25, true));
            cy += float(gRandom.Next(25, true));
        }
        const float sw = kSignSizes[mCountdownPhase].w * f;
        const float sh = kSignSizes[mCountdownPhase].h * f;
        if (sign) sign->DrawInRect(Rect(cx - sw / 2.0f, cy - sh / 2.0f, sw, sh), kWhite);
    }

    if (mViewBall && IsTournament() && !IsArena()) {
        if (label) label->DrawShadowed("Score", 5, 0, 3, 3, kPaleBlue, Shadow(1.0f));
        PlayerRecord* first = Record(0);
        char score[32];
        // Padded to six digits, so 1250 reads "001250"; a missing record shows as zeros.
        std::snprintf(score, sizeof score, "%.6d", first ? int32_t(first->mScore) : 0);
        if (tenthsFont) tenthsFont->DrawShadowed(score, 5, 18, 3, 3, kWhite, Shadow(1.0f));
    }

    if (mViewBall && IsOneTimeTrial() && !party) {
        if (Game->mSpriteTimerblot)
            Game->mSpriteTimerblot->DrawInRect(Rect(460.0f, 17.0f, 80.0f, 46.666668f),
                                               Color(mTintR, mTintG, mTintB, mHudFade));
        // The target is right-aligned at 523, inside the smaller blot. Its label changes colour
        // every 25 steps.
        DrawTime(mMedalTarget, kTargetFontScale, 523, 10, 37, 3, kWhite);
        if (label)
            label->DrawShadowedCentered("Target:", 500, -1, 2, 2, mStep % 50 > 24 ? kTargetBlue : kWhite, Shadow(1.0f));
    }

    // Drawn last, so it whitens the display as well as the world. Values above 1 count as solid
    // white, and at 0 or below the sheet is skipped.
    const float fade = mFade < 1.0f ? mFade : 1.0f;
    if (fade > 0.0f && graphics) graphics->FillRect(0, 0, kVirtualWidth, kVirtualHeight, Color(1.0f, 1.0f, 1.0f, fade));
}
