/*
 * Lets the player pick one of three tournament difficulties and starts the tournament with it. The
 * constructor gives each item an id, and OnButton looks that id up in kChoices, so the two must
 * agree. Draw paints a whole page beneath the menu: the pictures first, then the text rows of
 * kPage, then the base class's own drawing on top. "BACK" replaces this menu with a new GameMenu.
 */
#include "game/screens/DifficultyMenu.h"

#include <cstring>

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Sprite.h"
#include "game/core/GameApp.h"
#include "game/screens/GameMenu.h"

namespace {

const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kEasyHeading(0.7f, 1.0f, 0.7f, 1.0f);
const Color kEasyText(0.75f, 1.0f, 0.75f, 1.0f);
const Color kNormalHeading(1.0f, 1.0f, 0.7f, 1.0f);
const Color kNormalText(1.0f, 1.0f, 0.75f, 1.0f);
const Color kHardHeading(1.0f, 0.5f, 0.5f, 1.0f);
const Color kHardText(1.0f, 0.7f, 0.7f, 1.0f);

// One row of text. The colour is kept as an address, so it must point at something that lives as
// long as the table, as the constants above do.
struct PageLine {
    const char* text;
    int y;
    const Color* colour;
    bool heading;
};

// Rows are placed by hand: 25 units from a heading to its first line, 16 between lines and 27 to
// the next heading (100, 125, 141 and so on to 189, then 216). A line added here means moving the
// rows below it.
const PageLine kPage[] = {
    {"PIPSQUEAK", 100, &kEasyHeading, true},
    {"The easiest setting, for beginners!  On Pipsqueak", 125, &kEasyText, false},
    {"Difficulty, you will get an extra five seconds to", 141, &kEasyText, false},
    {"complete each race, and all enemies have been", 157, &kEasyText, false},
    {"removed from all the courses!  However, all", 173, &kEasyText, false},
    {"scoring is cut in half!", 189, &kEasyText, false},
    {"NORMAL", 216, &kNormalHeading, true},
    {"The way to play!  Normal difficulty will give", 241, &kNormalText, false},
    {"you a real run for your money.  With all the", 257, &kNormalText, false},
    {"course opponents turned on, you'll get the", 273, &kNormalText, false},
    {"Total Trundlebowl Experience!", 289, &kNormalText, false},
    {"FRENZIED", 316, &kHardHeading, true},
    {"Experts only!  At Frenzied Difficulty, you get", 341, &kHardText, false},
    {"five fewer seconds to complete each race... but", 357, &kHardText, false},
    {"all scoring is doubled!  Truly, the", 373, &kHardText, false},
    {"most challenging way to play!", 389, &kHardText, false},
};

constexpr const char* kPageTitle = "CHOOSE A TOURNAMENT DIFFICULTY!";
constexpr int kTextLeft = 185;

struct Choice {
    const char* id;
    int32_t difficulty;
};
// Ids as passed to AddItem in the constructor. An id that is neither here nor "BACK" is ignored by
// OnButton.
constexpr Choice kChoices[] = {
    {"EASY", GameApp::kPipsqueak}, {"NORMAL", GameApp::kNormal}, {"HARD", GameApp::kFrenzied}};

}  // namespace

DifficultyMenu::DifficultyMenu(GameApp* game) : SimpleMenu(game) {
    mTitle = kTitleText;
    AddItem("PIPSQUEAK", "EASY", Color(0.7f, 1.0f, 0.7f, 1.0f));
    AddItem("NORMAL", "NORMAL", Color(1.0f, 1.0f, 0.7f, 1.0f));
    AddItem("FRENZIED!", "HARD", Color(1.0f, 0.5f, 0.5f, 1.0f));
    AddSpacer(10);
    AddItem("PREVIOUS", "BACK", Color(0.75f, 0.75f, 1.0f, 1.0f));
}

void DifficultyMenu::OnButton(const char* id) {
    if (!id || !mGame) return;
    for (const Choice& choice : kChoices) {
        if (std::strcmp(id, choice.id) != 0) continue;
        Kill();
        // Stored before StartTournament is called, so that the tournament starts with the new
        // choice already in place.
        mGame->mDifficulty = choice.difficulty;
        mGame->StartTournament();
        return;
    }
    if (std::strcmp(id, "BACK") == 0 && mGame->mGadgetManager) {
        Kill();
        GameMenu* menu = new GameMenu(mGame);
        mGame->mGadgetManager->Add(menu);
        mGame->mGadgetManager->mModal = menu;
    }
}

void DifficultyMenu::Draw(Graphics* graphics) {
    if (!graphics) return;
    // Culling stays off for the whole page and is set back on the last line; an early return
    // between the two would leave it off for later drawing.
    graphics->SetCullMode(platform::CullMode::None, true);
    graphics->Clear(0xFF7F7FFFu);
    if (mGame) {
        DrawPictures(graphics);
        DrawDescriptions();
    }
    SimpleMenu::Draw(graphics);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}

// Uses mGame unchecked, since Draw calls it only with a game. The right band begins at 660, where
// the backdrop ends, and reaches 800; the left one lies over the backdrop.
void DifficultyMenu::DrawPictures(Graphics* graphics) {
    // The backdrop faces the other way from the loading screen's.
    if (Sprite* backdrop = mGame->mSpriteLoaderbkg)
        backdrop->DrawStretched(Rect(0, 0, 660, 600), Rect(1, 0, 0, 1), Color(1.0f, 1.0f, 1.0f, 0.26f));
    const Color band(1.0f, 1.0f, 0.0f, 0.72f);
    graphics->FillRect(0, 0, 167, 600, band);
    graphics->FillRect(660, 0, 140, 600, band);
    graphics->SetTextureClamp();
    if (Sprite* loader = mGame->mSpriteLoader) loader->DrawCentered(72.0f, 82.0f, kWhite);
    // Shown for the mirror tournament only; GameMenu sets mMirror before it opens this menu.
    if (mGame->mMirror && mGame->mSpriteMirror) mGame->mSpriteMirror->DrawInRect(Rect(8, 318, 128, 158), kWhite);
    if (Sprite* tournament = mGame->mSpriteTournament) {
        tournament->DrawStretched(Rect(0, 125, 128, 256), Rect(0.5f, 0, 1, 1), kWhite);
        tournament->DrawStretched(Rect(0, 315, 128, 256), Rect(0, 0, 0.5f, 1), kWhite);
    }
}

// A missing font drops only the rows that use it.
void DifficultyMenu::DrawDescriptions() {
    Font* heading = mGame->mFontShowcardgothic16;
    Font* body = mGame->mFontShowcardgothic14;
    if (heading) heading->DrawShadowedCentered(kPageTitle, 400, 25, 2, 2, kWhite, kBlack);
    for (const PageLine& line : kPage) {
        Font* font = line.heading ? heading : body;
        if (font) font->DrawShadowed(line.text, kTextLeft, line.y, 2, 2, *line.colour, kBlack);
    }
}
