/*
 * Passes the player's answer to the menu that asked, as the string YES or NO, and draws the
 * question. The dialog closes itself first and does not start or resume a run on its own.
 */
#include "game/screens/ContinueTourneyDialog.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "game/screens/SimpleMenu.h"
#include "game/screens/TourneyMenu.h"

namespace {

constexpr const char* kTitle = "CONTINUE TOURNAMENT?";
constexpr const char* kLines[] = {"WOULD YOU LIKE TO", "CONTINUE YOUR PREVIOUSLY", "SAVED TOURNAMENT?"};

}  // namespace

ContinueTourneyDialog::ContinueTourneyDialog(GameApp* game, SimpleMenu* owner) : QuitDialog(game), mOwner(owner) {
    Place(113.0f, 150.0f, 600.0f, 350.0f, 234.0f);
}

void ContinueTourneyDialog::OnYes() {
    Kill();
    if (mOwner) mOwner->OnAnswer("YES");
}

void ContinueTourneyDialog::OnNo() {
    Kill();
    // The save lives in the player's folder only: a content file of the
    // same name is never touched.
    TourneyMenu::DeleteSave();
    if (mOwner) mOwner->OnAnswer("NO");
}

void ContinueTourneyDialog::Draw(Graphics* graphics) {
    if (!graphics) return;
    DrawFrame(graphics, kTitle);
    Font* font = MenuFont();
    const int line = font ? font->mLineHeight : 0;
    const int left = int(x + 35.0f);
    const int top = int(y);
    // The constants shrink by 5 per row, which sets the rows 5 closer than the line height: with a
    // height of 30 they start at 78, 103 and 128 below the top, and the buttons at 170.
    DrawLine(font, kLines[0], left, top + 78, 3);
    DrawLine(font, kLines[1], left, top + line + 73, 3);
    DrawLine(font, kLines[2], left, top + 2 * line + 68, 3);
    DrawButtons(graphics, top + 4 * line + 50);
    graphics->SetCullMode(platform::CullMode::CounterClockwise, true);
}
