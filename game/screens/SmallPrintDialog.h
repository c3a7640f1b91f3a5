#pragma once
// The questions whose yes costs the tournament run its score and its place
// in the high-score list (the abort and the rollback): a title, five lines
// of small print and the question, asked by a menu that a yes closes.

#include "game/screens/QuitDialog.h"

class SimpleMenu;

class SmallPrintDialog : public QuitDialog {
public:
    void Draw(Graphics* graphics) override;

    // The menu that asked.
    SimpleMenu* mOwner;

protected:
    // The title and lines must outlive the dialog (string literals).
    SmallPrintDialog(GameApp* game, SimpleMenu* owner, const char* title, const char* const (&lines)[5]);

private:
    const char* mTitle;
    const char* const (&mLines)[5];
};
