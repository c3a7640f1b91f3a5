/*
 * Sizes a message box around its wrapped text and waits for one answer. The constructor does all
 * the measuring; adding the box makes it modal and gives it the focus. A click in MouseDown or a
 * fresh confirm press in Update both end in OnOkay, which closes the box and latches the
 * controllers. The button's rectangle is relative to the box, so Draw adds the box's position
 * while MouseDown compares directly.
 */
#include "game/screens/OkayDialog.h"

#include "framework/app/GadgetManager.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/core/GameApp.h"

namespace {

const Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);
const Color kShade(0.0f, 0.0f, 0.0f, 0.75f);
const Color kFrame(0.0f, 0.0f, 1.0f, 0.5f);
const Color kInside(0.0f, 0.0f, 1.0f, 1.0f);
const Color kTitleBand(0.0f, 1.0f, 1.0f, 0.5f);
const Color kTitleColour(1.0f, 1.0f, 0.0f, 1.0f);
const Color kTextColour(1.0f, 1.0f, 1.0f, 1.0f);
const Color kButtonHover(0.5f, 0.5f, 1.0f, 1.0f);
const Color kButtonIdle(0.0f, 0.0f, 0.5f, 0.75f);
const Color kButtonLabel(0.75f, 1.0f, 0.75f, 1.0f);

}  // namespace

OkayDialog::OkayDialog(GameApp* game, const char* title, const char* text, int wrapWidth)
    : Gadget(game), mGame(game), mTitle(title ? title : "") {
    mDebugName = kDebugName;
    Font* font = MenuFont();
    // Wrapping comes first, because the box is sized from the wrapped lines.
    mText = font ? font->WordWrap(text ? text : "", wrapWidth) : std::string(text ? text : "");
    const TextExtents extents = font ? font->Extents(mText.c_str()) : TextExtents();
    const float line = font ? float(font->mLineHeight) : 0.0f;
    w = float(extents.width) + 60.0f;
    // With a line of 30 and a text 60 high, h is 225. The text runs from 80 to 140 and the button
    // from 165 to 205, which leaves 25 above the button and 20 below. Changing 105 alone changes
    // the gap above the button.
    h = 2.0f * line + float(extents.height) + 105.0f;
    x = 400.0f - w / 2.0f;
    y = 300.0f - h / 2.0f;
    const float buttonWidth = float((font ? font->TextWidth(kButtonText) : 0) + 40);
    mButton.x = w / 2.0f - float(int(buttonWidth / 2.0f));
    mButton.y = h - 30.0f - line;
    mButton.w = buttonWidth;
    mButton.h = line + 10.0f;
    AddRegion(&mButton);
}

OkayDialog::~OkayDialog() = default;

Font* OkayDialog::MenuFont() const { return mGame ? mGame->mFontShowcardgothic28 : nullptr; }

void OkayDialog::OnAdded(GadgetManager* manager) {
    Gadget::OnAdded(manager);
    if (manager) manager->mModal = this;
    SetFocus(true);
}

// A closed dialog stays listed until the update pass ends; it must not
// answer twice.
void OkayDialog::Update() {
    if (mKill || !mGame) return;
    // If the opening press is still held, mDeaf stays set and nothing happens. Letting go clears
    // it, and the next press answers. Clicks do not pass through this test.
    if (!mGame->ButtonPressed(2)) {
        mDeaf = false;
        return;
    }
    if (!mDeaf) OnOkay();
}

void OkayDialog::MouseDown(int px, int py, int button) {
    Gadget::MouseDown(px, py, button);
    if (!mKill && button == 0 && mButton.Contains(px, py)) OnOkay();
}

void OkayDialog::OnOkay() {
    // Closing comes before the game check, so the box goes away even without a game.
    Kill();
    if (!mGame) return;
    for (int32_t& latch : mGame->mPauseLatch) latch = GameApp::kPauseLatch;
}

void OkayDialog::Draw(Graphics* graphics) {
    if (!graphics) return;
    // Culling is off while the box is drawn and must be set back at the end, so add no return in
    // between.
    graphics->SetCullMode(platform::CullMode::None, true);
    graphics->FillRect(0, 0, 800, 600, kShade);
    const int left = int(x);
    const int top = int(y);
    const int width = int(w);
    const int height = int(h);
    graphics->FillRect(left, top, width, height, kFrame);
    // Inset by 10 on each side, which leaves the translucent frame visible as a border.
    graphics->FillRect(int(x + 10.0f), int(y + 10.0f), int(w - 20.0f), int(h - 20.0f), kInside);
    graphics->FillRect(int(x + 20.0f), int(y + 25.0f), int(w - 40.0f), 55, kTitleBand);
    if (Font* font = MenuFont()) {
        const float line = float(font->mLineHeight);
        font->DrawShadowedCentered(mTitle.c_str(), int(x + w / 2.0f), int(y + 25.0f), 5, 5, kTitleColour, kBlack);
        font->DrawShadowed(mText.c_str(), int(x + 30.0f), int(y + line + 50.0f), 5, 5, kTextColour, kBlack);
        const Rect box(x + mButton.x, y + mButton.y, mButton.w, mButton.h);
        graphics->FillRect(box, mHoveredRegion == &mButton ? kButtonHover : kButtonIdle);
        font->DrawShadowedCentered(kButtonText, int(box.x + box.w / 2.0f), int(box.y + 2.0f), 5, 5, kButtonLabel,
                                   kBlack);
    }
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}
