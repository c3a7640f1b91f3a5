/*
 * Turns the shared race list into a two-player picker. A press on a locked entry explains it, BACK
 * swaps in MPMenu, and an open course stores the two-player, difficulty and mirror settings on the
 * game before StartRace runs.
 */
#include "game/screens/PartyRaceMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Sprite.h"
#include "framework/util/FormatBuffer.h"
#include "framework/util/Random.h"
#include "game/core/GameApp.h"
#include "game/screens/MPMenu.h"

PartyRaceMenu::PartyRaceMenu(GameApp* game) : PracticeMenu(game) {
    mDebugName = kDebugName;
    mTitle = kTitleText;
}

void PartyRaceMenu::OnButton(const char* id) {
    if (!id || !mGame) return;
    if (picker::IsLockedId(id)) {
        ShowLocked(id);
        return;
    }
    if (std::strcmp(id, "BACK") == 0) {
        if (!mGame->mGadgetManager) return;
        Kill();
        mGame->mGadgetManager->Add(new MPMenu(mGame));
        return;
    }
    const int race = picker::CourseIndexOf(id);
    // An id outside "0" to "14" gives -1 and leaves the menu and the game's settings untouched.
    if (race < 0) return;
    Kill();
    picker::MarkPlaying(mGame, 2);
    mGame->mTwoPlayer = true;
    mGame->mDifficulty = GameApp::kNormal;
    // One party race in two runs mirrored.
    mGame->mMirror = gRandom.Next(2) != 0;
    StartRace(race);
}

// mGame needs no check here, because PracticeMenu::Draw calls this only when a game is set.
void PartyRaceMenu::DrawPictures(Graphics* graphics) {
    (void)graphics;
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const Color black(0.0f, 0.0f, 0.0f, 1.0f);
    if (Sprite* art = mGame->mSpritePartyrace) art->DrawCentered(75.0f, 300.0f, white);
    if (Sprite* ball = mGame->mSpriteScoreball) {
        ball->DrawCentered(75.0f, 75.0f, white);
        ball->DrawCentered(75.0f, 525.0f, Color(0.0f, 0.5f, 1.0f, 1.0f));
    }
    if (Font* font = mGame->mFontShowcardgothic72) {
        // Each win counts 4.
        font->DrawShadowedCentered(gFormatBuffer.Format("%d", mGame->mPartyWins[0] / 4), 75, 20, 4, 4, white, black);
        // The whole-number division drops any remainder: a stored 12 shows as 3, a stored 7 as 1.
        font->DrawShadowedCentered(gFormatBuffer.Format("%d", mGame->mPartyWins[1] / 4), 75, 470, 4, 4, white, black);
    }
}
