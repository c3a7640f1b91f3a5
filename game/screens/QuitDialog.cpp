/*
 * Asks a yes/no question and gives subclasses the layout and drawing pieces for their own. Keys, a
 * controller's confirm press and mouse clicks all end in the virtual OnYes or OnNo, so a subclass
 * changes the outcome by overriding those two. The controller's pick is kept in mChosen, which
 * Update sets and both KeyDown and DrawButtons read. Each input path tests mKill first, so a
 * closed dialog does not answer twice.
 */
#include "game/screens/QuitDialog.h"

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/input/Controller.h"
#include "game/core/GameApp.h"

namespace {

constexpr const char* kTitle = "QUIT TO DESKTOP?";
constexpr const char* kLine1 = "ARE YOU SURE YOU WANT";
constexpr const char* kLine2 = "TO QUIT TRUNDLEBOWL?";

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kShade(0.0f, 0.0f, 0.0f, 0.75f);
const Color kFrame(0.0f, 0.0f, 1.0f, 0.5f);
const Color kInside(0.0f, 0.0f, 1.0f, 1.0f);
const Color kTitleBand(0.0f, 1.0f, 1.0f, 0.5f);
const Color kTitleColour(1.0f, 1.0f, 0.0f, 1.0f);
const Color kBoxLit(0.5f, 0.5f, 1.0f, 1.0f);
const Color kBoxIdle(0.0f, 0.0f, 0.5f, 0.75f);
const Color kYesColour(0.75f, 1.0f, 0.75f, 1.0f);
const Color kNoColour(1.0f, 0.75f, 0.75f, 1.0f);

void SetRegion(RectRegion& region, float left, float top) {
    region.x = left;
    region.y = top;
    region.w = 96.0f;
    region.h = 55.0f;
}

}  // namespace

QuitDialog::QuitDialog(GameApp* game) : Gadget(game), mGame(game) {
    mDebugName = kDebugName;
    Place(113.0f, 150.0f, 575.0f, 300.0f, 182.0f);
    AddRegion(&mYes);
    AddRegion(&mNo);
    if (mGame && mGame->mGadgetManager) mGame->mGadgetManager->mModal = this;
}

QuitDialog::~QuitDialog() = default;

// The rectangle is in screen units, but the regions are offsets from its corner. Their left
// offsets, 144 and 342, do not follow the width; only their top can be chosen.
void QuitDialog::Place(float left, float top, float width, float height, float regionsTop) {
    x = left;
    y = top;
    w = width;
    h = height;
    SetRegion(mYes, 144.0f, regionsTop);
    SetRegion(mNo, 342.0f, regionsTop);
}

// May be null, in which case the drawing code leaves out the text but still fills the boxes.
Font* QuitDialog::MenuFont() const { return mGame ? mGame->mFontShowcardgothic28 : nullptr; }

void QuitDialog::OnAdded(GadgetManager* manager) {
    Gadget::OnAdded(manager);
    // Update reads the controllers only while this dialog has the focus.
    SetFocus(true);
}

void QuitDialog::OnYes() {
    if (mGame) mGame->Quit();
}

void QuitDialog::OnNo() { Kill(); }

// A dialog that has answered is gone, though it is deleted only after the
// update pass: presses that arrive meanwhile must not answer again.
void QuitDialog::Update() {
    if (mKill || !mGame) return;
    // A hovered box takes over from the controller's pick, even while the dialog lacks the focus.
    if (mHoveredRegion) mChosen = nullptr;
    if (!mManager || mManager->mFocused != this) return;
    if (mGame->ButtonPressed(2)) {
        if (mChosen)
            KeyDown(kKeyAnswerChosen);
        else
            OnYes();
    }
    // The confirm press above may just have closed the dialog.
    if (mKill) return;
    for (int slot : {0, 2, 3}) {
        Controller* controller = mGame->mControllers[slot].get();
        if (!controller) continue;
        float dx = 0.0f;
        float dy = 0.0f;
        controller->Direction(dx, dy);
        // A centred stick leaves the earlier pick standing, so the player can let go before
        // confirming.
        if (dx < 0.0f) mChosen = &mYes;
        if (dx > 0.0f) mChosen = &mNo;
    }
}

void QuitDialog::KeyDown(int code) {
    if (mKill) return;
    switch (code) {
        case kKeyYes: OnYes(); break;
        case kKeyNo:
        case kKeyEscape: OnNo(); break;
        // With nothing chosen neither test matches, and the dialog stays open.
        case kKeyAnswerChosen:
            if (mChosen == &mYes) OnYes();
            if (mChosen == &mNo) OnNo();
            break;
        default: break;
    }
}

void QuitDialog::MouseDown(int px, int py, int button) {
    Gadget::MouseDown(px, py, button);
    if (mKill || button != 0) return;
    if (mYes.Contains(px, py))
        OnYes();
    else if (mNo.Contains(px, py))
        OnNo();
}

// Nests the frame, an inside 10 units in and a title band 15 units in. At 113, 150 with size 575
// by 300, the inside starts at 123, 160 and measures 555 by 280. Culling is left off, so the
// caller must restore it.
void QuitDialog::DrawFrame(Graphics* graphics, const char* title) {
    graphics->SetCullMode(platform::CullMode::None, true);
    graphics->FillRect(0, 0, 800, 600, kShade);
    graphics->FillRect(int(x), int(y), int(w), int(h), kFrame);
    graphics->FillRect(int(x + 10.0f), int(y + 10.0f), int(w - 20.0f), int(h - 20.0f), kInside);
    graphics->FillRect(int(x + 15.0f), int(y + 15.0f), int(w - 30.0f), 55, kTitleBand);
    Font* font = MenuFont();
    if (!font) return;
    font->DrawShadowed(title, int(x + w / 2.0f - float(font->TextWidth(title)) / 2.0f), int(y + 15.0f), 5, 5,
                       kTitleColour, kBlack);
}

void QuitDialog::DrawLine(Font* font, const char* text, int px, int py, int shadow) {
    if (font) font->DrawShadowed(text, px, py, shadow, shadow, kWhite, kBlack);
}

// The boxes are drawn from the labels' widths; the clickable regions are
// the fixed ones placed at construction.
void QuitDialog::DrawButtons(Graphics* graphics, int row) {
    Font* font = MenuFont();
    const float yesWidth = font ? float(font->TextWidth("YES")) : 0.0f;
    const float noWidth = font ? float(font->TextWidth("NO")) : 0.0f;
    const float centre = x + w / 2.0f;
    // At most one box is lit: the hovered one, or the chosen one when nothing is hovered.
    auto lit = [this](const RectRegion* box) {
        return mHoveredRegion == box || (mChosen == box && !mHoveredRegion);
    };
    graphics->FillRect(int(centre - 110.0f - yesWidth / 2.0f), row, int(yesWidth + 30.0f), 55,
                       lit(&mYes) ? kBoxLit : kBoxIdle);
    // The NO box also takes its width from "YES", which keeps the two equal. Their left edges are
    // 198 apart, the same as the regions' 342 - 144.
    graphics->FillRect(int(centre + 88.0f - yesWidth / 2.0f), row, int(yesWidth + 30.0f), 55,
                       lit(&mNo) ? kBoxLit : kBoxIdle);
    if (!font) return;
    font->DrawShadowed("YES", int(centre - 100.0f - yesWidth / 2.0f), row, 5, 5, kYesColour, kBlack);
    font->DrawShadowed("NO", int(centre + 100.0f - noWidth / 2.0f), row, 5, 5, kNoColour, kBlack);
}

void QuitDialog::Draw(Graphics* graphics) {
    if (!graphics) return;
    DrawFrame(graphics, kTitle);
    Font* font = MenuFont();
    const int line = font ? font->mLineHeight : 0;
    DrawLine(font, kLine1, int(x + 40.0f), int(y + 78.0f), 5);
    DrawLine(font, kLine2, int(x + 40.0f), int(y) + line + 70, 5);
    // The row follows the font while the regions are fixed. A line height of 46 gives 150 + 138 +
    // 43 = 331, beside the regions' 150 + 182 = 332, so a change to one needs a look at the other.
    DrawButtons(graphics, int(y) + 3 * line + 43);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}

void QuitDialog::DrawSmallPrint(Graphics* graphics, const char* title, const char* const (&lines)[5]) {
    DrawFrame(graphics, title);
    Font* small = mGame ? mGame->mFontShowcardgothic16 : nullptr;
    Font* font = MenuFont();
    const int s = small ? small->mLineHeight : 0;
    const int line = font ? font->mLineHeight : 0;
    const int left = int(x + 35.0f);
    const int top = int(y);
    // Each line sits 5 units higher than a plain line step would put it.
    for (int i = 0; i < 5; ++i) DrawLine(small, lines[i], left, top + i * s + 78 - 5 * i, 3);
    // This is where a line with i = 6 would fall, which leaves one line blank after the five. With
    // top 100 and s 20, the lines run from 178 to 238 in steps of 15 and the question sits at 268.
    DrawLine(small, "ARE YOU SURE THIS IS WHAT YOU WANT TO DO?", left, top + 6 * s + 48, 3);
    DrawButtons(graphics, top + 7 * s + line + 30);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}
