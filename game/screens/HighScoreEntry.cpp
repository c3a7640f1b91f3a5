/*
 * Takes a player's name for a new high score. Update slides and fades the screen in, KeyDown edits
 * mName, and clicks or keys end in Okay or Cancel. Both kill the entry and open the high-score
 * list, but only Okay first inserts the name and score. The mKill checks keep input that arrives
 * after that from closing the entry twice.
 */
#include "game/screens/HighScoreEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/app/GadgetManager.h"
#include "framework/audio/MusicModule.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/util/HighScoreTable.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/screens/HighScoreMenu.h"

namespace {

const Color kPanel(0.0f, 0.0f, 1.0f, 1.0f);
const Color kBar(1.0f, 1.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kScoreBlink(0.75f, 0.75f, 1.0f, 1.0f);
const Color kNameBox(1.0f, 1.0f, 1.0f, 0.5f);
const Color kButton(0.5f, 0.5f, 1.0f, 1.0f);
const Color kHover(1.0f, 1.0f, 0.0f, 1.0f);

}  // namespace

HighScoreEntry::HighScoreEntry(GameApp* game, const PlayerRecord* record)
    : Gadget(game),
      mGame(game),
      mRecord(record),
      mOkayRegion(250.0f, 490.0f, 150.0f, 50.0f),
      mCancelRegion(420.0f, 490.0f, 150.0f, 50.0f) {
    mDebugName = kDebugName;
    x = 0.0f;
    y = 0.0f;
    w = 800.0f;
    h = 600.0f;
    mScoreBlink.mPeriod = 75;
    mCursorBlink.mPeriod = 25;
    // The regions are members passed by address; MouseDown and DrawButton recognise a button by
    // comparing that address with mHoveredRegion.
    AddRegion(&mOkayRegion);
    AddRegion(&mCancelRegion);
    // The game music, so that the song replaces the one that ended the run.
    if (mGame && mGame->mGameMusic) mGame->mGameMusic->PlaySong(kSong, true);
}

HighScoreEntry::~HighScoreEntry() = default;

Font* HighScoreEntry::MenuFont() const { return mGame ? mGame->mFontShowcardgothic28 : nullptr; }

// NaN is caught first because clamping would let it through, and converting it to an integer is
// undefined. The limits of two thousand million fit in 32 bits: 1234.9 gives 1234, and 3.0e9 gives
// 2000000000.
int32_t HighScoreEntry::TableScore() const {
    const float score = mRecord ? mRecord->mScore : 0.0f;
    if (std::isnan(score)) return 0;
    return int32_t(std::clamp(std::trunc(score), -2.0e9f, 2.0e9f));
}

void HighScoreEntry::OnAdded(GadgetManager* manager) {
    Gadget::OnAdded(manager);
    // Takes the focus as soon as the entry is added, so that the name can be typed without a click
    // first.
    SetFocus(true);
}

void HighScoreEntry::Update() {
    // Reaches its limit of 0.75 after about 75 updates; the slide ends after 40.
    mFade = std::min(mFade + 0.01f, 0.75f);
    mSlide = std::max(mSlide - 20.0f, 0.0f);
    mScoreBlink.Tick();
    mCursorBlink.Tick();
}

void HighScoreEntry::MouseDown(int px, int py, int button) {
    Gadget::MouseDown(px, py, button);
    if (mKill) return;
    if (mHoveredRegion == &mOkayRegion)
        Okay();
    else if (mHoveredRegion == &mCancelRegion)
        Cancel();
}

void HighScoreEntry::KeyDown(int code) {
    if (mKill) return;
    if (code == kKeyEnter) {
        Okay();
    } else if (code == kKeyEscape) {
        Cancel();
    } else if (code == kKeyBackspace) {
        // Calling pop_back on an empty string is undefined, hence the check.
        if (!mName.empty()) mName.pop_back();
    } else if (code > 0 && code <= 255 && mName.size() < kMaximumNameLength) {
        // Code 0 would end the name early in its record.
        Font* font = MenuFont();
        // Characters the menu font cannot draw are refused, so the name holds only what can be
        // shown. Without a font nothing can be typed.
        if (font && font->GlyphOf(static_cast<unsigned char>(code)).present) mName.push_back(char(code));
    }
}

// Enter is also the keyboard's action key: the list that opens next must not
// take this press as its "DONE".
void HighScoreEntry::Okay() {
    if (mKill) return;
    Kill();
    if (!mGame) return;
    mGame->mPauseLatch[0] = GameApp::kPauseLatch;
    // Inserted before the list is opened, so the new entry is already in the table when
    // HighScoreMenu is created.
    if (mGame->mHighScores) mGame->mHighScores->Insert(mName.c_str(), TableScore());
    ShowList();
    if (mGame->mHighScores) mGame->mHighScores->Save(GameApp::kHighScoreFile);
}

void HighScoreEntry::Cancel() {
    if (mKill) return;
    Kill();
    ShowList();
}

void HighScoreEntry::ShowList() {
    if (mGame && mGame->mGadgetManager) mGame->mGadgetManager->Add(new HighScoreMenu(mGame, true));
}

// Two triangles sharing the edge from (23, 69) to (725, 493) make one slanted four-sided panel.
// Its opacity is mFade, so it never becomes fully solid.
void HighScoreEntry::DrawPanel(Graphics* graphics) const {
    Color panel = kPanel;
    panel.a = mFade;
    graphics->FillTriangle(23.0f, 69.0f, 130.0f, 551.0f, 725.0f, 493.0f, panel);
    graphics->FillTriangle(23.0f, 69.0f, 725.0f, 493.0f, 760.0f, 189.0f, panel);
}

void HighScoreEntry::DrawButton(Graphics* graphics, Font* font, const RectRegion& region, const char* label) const {
    const int bx = int(region.x);
    const int by = int(region.y);
    const int bw = int(region.w);
    const int bh = int(region.h);
    graphics->FillRect(bx, by, bw, bh, kButton);
    // The two black strips form a shadow 10 units to the right and below. For OKAY at (250, 490)
    // they start at (400, 500) and (260, 540).
    graphics->FillRect(bx + bw, by + 10, 10, bh, kBlack);
    graphics->FillRect(bx + 10, by + bh, bw, 10, kBlack);
    font->DrawShadowedCentered(label, bx + bw / 2, by, 2, 2, mHoveredRegion == &region ? kHover : kWhite, kBlack);
}

void HighScoreEntry::Draw(Graphics* graphics) {
    if (!graphics) return;
    DrawPanel(graphics);
    graphics->FillRect(int(mSlide), 195, 800, 50, kBar);
    Font* font = MenuFont();
    if (!font) return;
    // Moves twice as fast as the bar and from the other side: it starts at -1200 and reaches 400
    // just as the bar reaches 0.
    font->DrawShadowedCentered("A NEW HIGH SCORE!!", int(400.0f - 2.0f * mSlide), 195, 3, 3, kWhite, kBlack);
    // The score, name box and buttons wait until the panel is half faded in, about 50 updates.
    if (mFade < 0.5f) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.6d", int(TableScore()));
    // The font belongs to the game and is shared, so its scale must be put back after the score.
    font->mScale = 1.25f;
    font->DrawShadowedCentered(text, 400, 245, 3, 3, mScoreBlink.mOn ? kScoreBlink : kWhite, kBlack);
    font->mScale = 1.0f;
    font->DrawShadowedCentered("ENTER YOUR NAME!", 400, 320, 3, 3, kWhite, kBlack);
    graphics->FillRect(200, 370, 400, 100, kNameBox);
    const std::string shown = mCursorBlink.mOn ? mName + "*" : mName;
    // Centred by the width of the name without the cursor mark, so the text does not jump as the
    // cursor blinks. A name 100 wide starts at 350.
    font->DrawShadowed(shown.c_str(), 400 - font->TextWidth(mName.c_str()) / 2, 395, 3, 3, kWhite, kBlack);
    DrawButton(graphics, font, mOkayRegion, "OKAY");
    DrawButton(graphics, font, mCancelRegion, "CANCEL");
}
