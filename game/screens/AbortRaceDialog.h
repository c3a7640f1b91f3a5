#pragma once
// "REALLY ABORT?": asked by the tournament's pause menu. Yes leaves the
// race for the tournament hub with the score reset and the run barred from
// the high-score list; no closes the question and the pause menu stays.

#include "game/screens/SmallPrintDialog.h"

class AbortRaceDialog : public SmallPrintDialog {
public:
    AbortRaceDialog(GameApp* game, SimpleMenu* owner);

    void OnYes() override;
};
