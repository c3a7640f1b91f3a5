#pragma once
// "REALLY ROLL BACK?": asked by the tournament hub. Yes undoes the last
// race (or a lost run's loss), resets the score and bars the run from the
// high-score list, then opens a fresh hub; no closes the question.

#include "game/screens/QuitDialog.h"

class SimpleMenu;

class RollbackDialog : public QuitDialog {
public:
    RollbackDialog(GameApp* game, SimpleMenu* owner);

    void Draw(Graphics* graphics) override;
    void OnYes() override;

    // The hub that asked; it is replaced by the new one.
    SimpleMenu* mOwner;
};
