/*
 * Runs the screen after a won tournament on a tick counter that is moved ahead in jumps. Update
 * first lets the title slide in, then advances mTick by one per call; CountBonuses moves points
 * from the two bonuses into player 1's score and jumps mTick forward when a bonus runs out. Draw
 * and its helpers choose what to show by comparing mTick with the T(n) marks. A press after the
 * last mark starts a fade, and the end of the fade hands over to the high scores.
 */
#include "game/screens/Win.h"

#include <algorithm>
#include <cstdio>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/Board.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/HighScoreMenu.h"
#include "game/screens/RankTables.h"
#include "game/screens/TourneyMenu.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The colour cycles of the titles, the score and the rank.
const Color kCycle[5] = {{1.0f, 0.75f, 0.75f, 1.0f},
                         {0.75f, 1.0f, 0.75f, 1.0f},
                         {0.75f, 0.75f, 1.0f, 1.0f},
                         {1.0f, 0.75f, 1.0f, 1.0f},
                         {1.0f, 1.0f, 0.75f, 1.0f}};
const Color kPaleCycle[5] = {{1.0f, 0.9f, 0.9f, 1.0f},
                             {0.9f, 1.0f, 0.9f, 1.0f},
                             {0.9f, 0.9f, 1.0f, 1.0f},
                             {1.0f, 0.9f, 1.0f, 1.0f},
                             {1.0f, 1.0f, 0.9f, 1.0f}};

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// With a period of 25, frames 0 to 24 take the first colour, 25 to 49 the second, and frame 125
// starts over. The period must not be zero.
Color CycleColour(const Color (&cycle)[5], int32_t frames, int32_t period, float alpha) {
    return WithAlpha(cycle[(frames / period) % 5], alpha);
}

}  // namespace

bool Win::EndsRun(const GameApp* game, bool lastCourse) {
    if (!lastCourse || !game || !game->mRun || game->mRumble) return false;
    return !game->mRun->mTimeTrial && !game->mRun->mTwoPlayer;
}

Win::Win(GameApp* game, OverlayHost* board) : Gadget(game), mGame(game), mBoard(board) {
    mDebugName = kDebugName;
    x = 0.0f;
    y = 0.0f;
    w = 800.0f;
    h = 600.0f;
    if (!game) return;
    // The press that won the last race is not taken here.
    for (int32_t& latch : game->mPauseLatch) latch = GameApp::kPauseLatch;
    if (game->mRun) game->mRun->mWon = true;
    if (game->mDifficulty == GameApp::kNormal || game->mDifficulty == GameApp::kFrenzied) game->mUnlockFlags[0] = true;
    if (game->mGameMusic) game->mGameMusic->FadeInSong(kSong, 2.0f, true);
    const PlayerRecord* player = game->Record(0);
    const int32_t falls = player ? player->mFalls : 0;
    mSuperBonus = int32_t(game->ScoreScale(float(kSuperBonus)));
    // Five falls give 15 * 1000 = 15000 before scaling; from 20 falls on, max holds the bonus at
    // zero instead of letting it turn negative.
    mSurvivalBonus = int32_t(game->ScoreScale(float(std::max(0, kSurvivalFalls - falls) * 1000)));
    // The finished run cannot be continued.
    TourneyMenu::DeleteSave();
}

Win::~Win() = default;

void Win::Update() {
    // Truncation to int lets the slide really end: a value of 1 becomes 0, which starts the clock
    // below.
    mSlide = int32_t(float(mSlide) * 0.9f);
    if (mSlide < 1) mSlide = 0;
    if (mLeaving) {
        mFade -= 0.01f;
        // The fade runs on to -0.25 because Draw adds 0.25 for the text: the blue background is
        // gone at 0, the text about 25 updates later.
        if (mFade < -0.25f) {
            mFade = -0.25f;
            // mFade is set back to -0.25, so another update would pass the test above again; the
            // flag keeps the handover to one.
            if (!mHandedOver) {
                mHandedOver = true;
                Kill();
                OverlayHost* board = mBoard;
                if (!board && mGame && mGame->mRun) board = mGame->mRun->mBoard;
                if (board)
                    board->GoToHighScores();
                else if (mGame && mGame->mGadgetManager)
                    mGame->mGadgetManager->Add(new HighScoreMenu(mGame, true));
            }
        }
    } else {
        mFade = std::min(0.75f, mFade + 0.01f);
    }
    // The clock waits for the title to arrive, while the fade and the colour cycles run from the
    // first update.
    if (mSlide == 0) {
        ++mTick;
        CountBonuses();
        // Equality is enough here, as mTick moves by one between T(12) and T(13). Both bonuses are
        // in the score by then, so they count towards the rank.
        if (mTick == T(13)) {
            const PlayerRecord* player = mGame ? mGame->Record(0) : nullptr;
            mRank = RankOf(player ? player->mScore : 0.0f);
            if (mGame && mGame->mGraphics)
                mRankPicture = std::make_unique<Sprite>(mGame->mGraphics, RankPictureFile(mRank).c_str());
        }
        // Loses a quarter per tick: 800, 600, 450. The ranking panel and the score's position both
        // follow this one value.
        if (mTick > T(14)) mPanelSlide *= 0.75f;
        if (mTick > T(15) && !mLeaving && mGame && mGame->ButtonPressed(0)) mLeaving = true;
    }
    ++mFrames;
}

void Win::CountBonuses() {
    PlayerRecord* player = mGame ? mGame->Record(0) : nullptr;
    if (!player) return;
    // Counting starts at tick 326. A bonus of 100000 takes 1299 steps, the last one of 54 points,
    // since min stops it from going below zero.
    if (mTick > T(5) && mSuperBonus > 0) {
        const int32_t points = std::min(kSuperBonusPace, mSuperBonus);
        mSuperBonus -= points;
        player->mScore += float(points);
        // Skips what is left of the long span between T(5) and T(6), leaving a pause of about 50
        // ticks before the survival title.
        if (mSuperBonus == 0) mTick = T(6) - 50;
    }
    // A bonus of zero is let in too: it adds nothing but still reaches the jump to T(12), instead
    // of waiting out almost 100000 ticks. At T(12) this window is closed, so the step does not
    // repeat.
    if (mTick > T(11) && mTick < T(12) && mSurvivalBonus >= 0) {
        const int32_t points = std::min(kSurvivalBonusPace, mSurvivalBonus);
        mSurvivalBonus -= points;
        player->mScore += float(points);
        if (mSurvivalBonus == 0) mTick = T(12);
    }
}

void Win::Draw(Graphics* graphics) {
    if (!graphics || !mGame) return;
    // With mFade at its full 0.75 the leaving alpha starts at 1, so the text does not jump when
    // the fade begins.
    const float alpha = mLeaving ? std::max(0.0f, mFade + 0.25f) : 1.0f;
    const Color white = WithAlpha(kWhite, alpha);
    const Color shadow(0.0f, 0.0f, 0.0f, alpha);
    graphics->FillRect(0, 0, 800, 600, Color(0.0f, 0.0f, 1.0f, std::max(mFade, 0.0f)));
    // Bar and title share mSlide: at 1200 the bar has no width and the title is centred at 1600,
    // off the screen; at 0 the title rests at 400.
    graphics->FillRect(0, 100, 1200 - mSlide, 50, Color(1.0f, 1.0f, 0.0f, 0.75f * alpha));
    Font* big = mGame->mFontShowcardgothic28;
    if (big) {
        big->DrawShadowedCentered("TOURNAMENT WINNER!", mSlide + 400, 100, 5, 5, white, shadow);
        if (mTick > T(1))
            big->DrawShadowedCentered("CONGRATULATIONS!", 400, 180, 5, 5, CycleColour(kCycle, mFrames, 25, alpha), shadow);
        if (mTick > T(2)) {
            big->DrawShadowedCentered("YOU HAVE BEATEN THE", 400, 230, 5, 5, white, shadow);
            big->DrawShadowedCentered("TRUNDLEBOWL TOURNAMENT!", 400, 265, 5, 5, white, shadow);
        }
        if (mTick > T(3)) {
            // Moves from 400 to about 333 as mPanelSlide falls from 800 towards 0, in step with
            // the ranking panel.
            const int x = int(400.0f - (800.0f - mPanelSlide) / 12.0f);
            const PlayerRecord* player = mGame->Record(0);
            char score[32];
            std::snprintf(score, sizeof score, "%d", player ? int(player->mScore) : 0);
            big->DrawShadowedCentered("YOUR SCORE", x, 315, 5, 5, white, shadow);
            big->DrawShadowedCentered(score, x, 350, 5, 5, CycleColour(kCycle, mFrames, 15, alpha), shadow);
        }
    }
    if (mTick < T(13)) DrawBonuses(alpha);
    if (mTick > T(14)) DrawRanking(graphics, alpha);
    if (mTick > T(15))
        if (Font* small = mGame->mFontShowcardgothic14)
            small->DrawShadowedRight("CLICK TO CONTINUE!", 480, 570, 3, 3, white, shadow);
}

void Win::DrawBonuses(float alpha) const {
    Font* big = mGame->mFontShowcardgothic28;
    Font* middle = mGame->mFontShowcardgothic16;
    const Color white = WithAlpha(kWhite, alpha);
    const Color green(0.0f, 1.0f, 0.0f, alpha);
    const Color shadow(0.0f, 0.0f, 0.0f, alpha);
    char text[64];
    if (big && mTick > T(4)) {
        big->DrawShadowedRight("SUPER BONUS:", 550, 405, 5, 5, white, shadow);
        std::snprintf(text, sizeof text, "%d", int(mSuperBonus));
        big->DrawShadowed(text, 560, 405, 5, 5, green, shadow);
    }
    if (big && mTick > T(6)) big->DrawShadowedRight("SURVIVAL BONUS:", 550, 440, 5, 5, white, shadow);
    // The amount appears before T(11), so it is seen whole before CountBonuses starts to drain it.
    if (big && mTick > T(10)) {
        std::snprintf(text, sizeof text, "%d", int(mSurvivalBonus));
        big->DrawShadowed(text, 560, 440, 5, 5, green, shadow);
    }
    const PlayerRecord* player = mGame->Record(0);
    const int falls = player ? int(player->mFalls) : 0;
    if (!middle) return;
    if (mTick > T(7)) {
        std::snprintf(text, sizeof text, "%d Broken Balls...", falls);
        middle->DrawShadowed(text, 500, 490, 5, 5, white, shadow);
    }
    if (mTick > T(8) && mTick <= T(9)) {
        std::snprintf(text, sizeof text, "Bonus 20 - %d =", falls);
        middle->DrawShadowed(text, 500, 510, 5, 5, white, shadow);
    } else if (mTick > T(9)) {
        // The award is worked out afresh because mSurvivalBonus drains from T(11) on. With 25
        // falls the line ends in 0.
        std::snprintf(text, sizeof text, "Bonus 20 - %d = %d", falls,
                      int(mGame->ScoreScale(float(std::max(0, kSurvivalFalls - falls) * 1000))));
        middle->DrawShadowed(text, 500, 510, 5, 5, white, shadow);
    }
}

void Win::DrawRanking(Graphics* graphics, float alpha) const {
    const float v = mPanelSlide;
    graphics->FillRect(0, 450, int(800.0f - v), 200, Color(0.65f, 0.65f, 1.0f, 0.9f * alpha));
    graphics->FillRect(int(v + 490.0f), 315, 276, 276, Color(0.9f, 0.9f, 1.0f, alpha));
    if (mRankPicture) mRankPicture->Draw(v + 500.0f, 325.0f, Color(1.0f, 1.0f, 1.0f, alpha));
    Font* big = mGame->mFontShowcardgothic28;
    if (!big) return;
    const Color shadow(0.0f, 0.0f, 0.0f, alpha);
    // The text starts at 460 - 1600 = -1140, off the left side, and ends near 460, while the
    // picture comes in from the right.
    const int x = int(460.0f - 2.0f * v);
    big->DrawShadowedRight("FINAL RANKING:", x, 430, 5, 5, WithAlpha(kWhite, alpha), shadow);
    // The font belongs to the game and is used elsewhere on this screen, so the scale is put back
    // after the title.
    big->mScale = 1.1f;
    big->DrawShadowedRight(RankTitles[mRank], x, 466, 5, 5, CycleColour(kPaleCycle, mFrames, 50, alpha), shadow);
    big->mScale = 1.0f;
}
