/*
 * Sets the box for a titled question and passes the title and its five lines of small print to
 * DrawSmallPrint.
 */
#include "game/screens/SmallPrintDialog.h"

SmallPrintDialog::SmallPrintDialog(GameApp* game, SimpleMenu* owner, const char* title,
                                   const char* const (&lines)[5])
    : QuitDialog(game), mOwner(owner), mTitle(title), mLines(lines) {
    Place(113.0f, 150.0f, 575.0f, 350.0f, 259.0f);
}

void SmallPrintDialog::Draw(Graphics* graphics) {
    if (graphics) DrawSmallPrint(graphics, mTitle, mLines);
}
