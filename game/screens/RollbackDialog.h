#pragma once
// "REALLY ROLL BACK?": asked by the tournament hub. Yes undoes the last
// race (or a lost run's loss), resets the score and bars the run from the
// high-score list, then opens a fresh hub; no closes the question.

#include "game/screens/SmallPrintDialog.h"

class RollbackDialog : public SmallPrintDialog {
public:
    RollbackDialog(GameApp* game, SimpleMenu* owner);

    void OnYes() override;

    // Undoes a race of the game's run before any hub shows it, so the hub
    // that opens next saves and shows the run as it now stands: one race
    // back (a lost run keeps its race and loses the loss), disqualified,
    // player 1's time from the snapshot named by the race number less
    // `snapshotBack` (index -1, before the first race, gives 0) and his
    // score 0. The abort takes the snapshot of the aborted race's start
    // (snapshotBack 0), the rollback the one after the last race kept (1).
    static void UndoRace(GameApp* game, int snapshotBack);
};
