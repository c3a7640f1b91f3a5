#pragma once
// "REALLY ABORT?": asked by the tournament's pause menu. Yes leaves the
// race for the tournament hub with the score reset and the run barred from
// the high-score list; no closes the question and the pause menu stays.

#include "game/screens/QuitDialog.h"

class SimpleMenu;

class AbortRaceDialog : public QuitDialog {
public:
    AbortRaceDialog(GameApp* game, SimpleMenu* owner);

    void Draw(Graphics* graphics) override;
    void OnYes() override;

    // The pause menu that asked.
    SimpleMenu* mOwner;
};
