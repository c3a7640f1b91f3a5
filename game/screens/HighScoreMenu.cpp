/*
 * Animates and draws the score list, then hands over to the next screen. Update moves the veil,
 * the curtain and the row offsets one step towards their ends, and the drawing methods turn those
 * values into positions, so nothing moves unless Update runs. The row texts are read from the
 * game's score table at each draw. A press on the entry arrives in OnButton, which closes this
 * menu and opens what follows.
 */
#include "game/screens/HighScoreMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/HighScoreTable.h"
#include "game/core/GameApp.h"
#include "game/core/Tournament.h"
#include "game/screens/MainMenu.h"

namespace {

const Color kVeil(0.65f, 0.0f, 1.0f, 1.0f);
const Color kBar(1.0f, 1.0f, 0.0f, 0.75f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

}  // namespace

HighScoreMenu::HighScoreMenu(GameApp* game, bool afterRun) : SimpleMenu(game), mAfterRun(afterRun) {
    if (afterRun)
        AddItem("DONE", "BACK2TOURNAMENT", Color(1.0f, 1.0f, 0.75f, 1.0f));
    else
        AddItem("DONE", "BACK", Color(1.0f, 0.75f, 0.75f, 1.0f));
}

HighScoreMenu::~HighScoreMenu() = default;

// The veil is full after 94 updates and the curtain after 100. The rows start 200 apart and move
// 25 a step, so they arrive 8 updates apart: row 0 after 72, row 4 after 104. Without the clamp at
// zero a row would slide on past its place.
void HighScoreMenu::Update() {
    SimpleMenu::Update();
    mFade = std::min(mFade + 0.008f, kMaximumFade);
    mCurtain = std::min(mCurtain + 1.0f, kMaximumCurtain);
    for (float& offset : mRowOffsets) offset = std::max(offset - kRowSpeed, 0.0f);
}

float HighScoreMenu::RowLeft(int row) const {
    const float offset = mRowOffsets[row];
    return row % 2 == 0 ? 100.0f + offset : 100.0f - offset;
}

float HighScoreMenu::RowRight(int row) const {
    const float offset = mRowOffsets[row];
    return row % 2 == 0 ? 700.0f + offset : 700.0f - offset;
}

void HighScoreMenu::OnButton(const char* id) {
    // A menu already closed ignores further presses, so a second one cannot open two main menus.
    if (!id || mKill) return;
    if (std::strcmp(id, "BACK") == 0) {
        Kill();
        OpenMainMenu();
    } else if (std::strcmp(id, "BACK2TOURNAMENT") == 0) {
        Kill();
        ReturnToRun();
    }
}

// Back to the run's hub, which plays the race again; with no run left (it
// cannot happen after a run) the main menu rather than nothing.
void HighScoreMenu::ReturnToRun() {
    if (mGame && mGame->mRun)
        mGame->mRun->RetryRace();
    else
        OpenMainMenu();
}

void HighScoreMenu::OpenMainMenu() {
    if (!mGame || !mGame->mGadgetManager) return;
    MainMenu* menu = new MainMenu(mGame);
    mGame->mMenu = menu;
    mGame->mGadgetManager->Add(menu);
}

// At 0 both bars lie just off the screen. At 100 the top one covers 0 to 100 and the bottom one
// starts at 520. The strips 10 high lie over the inner edges of the translucent bars and make them
// denser there.
void HighScoreMenu::DrawCurtain(Graphics* graphics) const {
    const int top = int(mCurtain);
    const int bottom = int(600.0f - 0.8f * mCurtain);
    graphics->FillRect(0, top - 100, 800, 100, kBar);
    graphics->FillRect(0, top - 10, 800, 10, kBar);
    graphics->FillRect(0, bottom, 800, 100, kBar);
    graphics->FillRect(0, bottom, 800, 10, kBar);
}

std::string HighScoreMenu::RowLabel(int row) const {
    HighScoreTable* table = mGame ? mGame->mHighScores.get() : nullptr;
    char text[300];
    // A label too long for the buffer is cut, not overrun. Places count from 1, rows from 0.
    std::snprintf(text, sizeof text, "%d. %s", row + 1, table ? table->NameAt(row) : "");
    return text;
}

std::string HighScoreMenu::RowScore(int row) const {
    HighScoreTable* table = mGame ? mGame->mHighScores.get() : nullptr;
    return std::to_string(table ? table->ScoreAt(row) : 0);
}

void HighScoreMenu::DrawRows() const {
    Font* font = mGame ? mGame->mFontShowcardgothic28 : nullptr;
    if (!font) return;
    for (int row = 0; row < kRows; ++row) {
        font->DrawShadowedLeft(RowLabel(row).c_str(), int(RowLeft(row)), RowY(row), 2, 2, kWhite, kBlack);
        font->DrawShadowedRight(RowScore(row).c_str(), int(RowRight(row)), RowY(row), 2, 2, kWhite, kBlack);
    }
}

void HighScoreMenu::Draw(Graphics* graphics) {
    if (!graphics) return;
    Color veil = kVeil;
    veil.a = mFade;
    graphics->FillRect(0, 0, 800, 600, veil);
    DrawCurtain(graphics);
    if (Font* font = mGame ? mGame->mFontShowcardgothic28 : nullptr)
        font->DrawShadowedCentered(kTitleText, 400, int(mCurtain - 75.0f), 2, 2, kWhite, kBlack);
    DrawRows();
    SimpleMenu::Draw(graphics);
}
