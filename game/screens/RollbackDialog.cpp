/*
 * Carries out a rollback once the question is answered with yes: OnYes closes the dialog, undoes
 * one race through UndoRace, then swaps the old hub for a new one.
 */
#include "game/screens/RollbackDialog.h"

#include "framework/app/GadgetManager.h"
#include "game/core/GameApp.h"
#include "game/core/PlayerRecord.h"
#include "game/core/Tournament.h"
#include "game/screens/SimpleMenu.h"
#include "game/screens/TourneyMenu.h"

namespace {

constexpr const char* kTitle = "REALLY ROLL BACK?";
constexpr const char* const kLines[5] = {
    "YOU CAN ROLL BACK A RACE TO UNDO YOUR",
    "MISTAKES.  HOWEVER, ROLLING BACK WILL RESET",
    "YOUR SCORE TO ZERO AND DISQUALIFIES YOU FROM",
    "POSTING HIGH SCORES WHEN YOU WIN OR LOSE THE",
    "TOURNAMENT!",
};

}  // namespace

RollbackDialog::RollbackDialog(GameApp* game, SimpleMenu* owner) : SmallPrintDialog(game, owner, kTitle, kLines) {}

void RollbackDialog::UndoRace(GameApp* game, int snapshotBack) {
    Tournament* run = game ? game->mRun : nullptr;
    if (!run) return;
    TourneyMenu::RollBackRun(*run);
    // The race number is read after RollBackRun, so the index counts from where the run now
    // stands: race 4 with snapshotBack 1 restores snapshot 3.
    TourneyMenu::RestoreSnapshot(game, run->mRaceNumber - snapshotBack);
    if (PlayerRecord* player = game->Record(0)) player->mScore = 0.0f;
}

void RollbackDialog::OnYes() {
    Kill();
    if (!mGame || !mGame->mRun) return;
    UndoRace(mGame, 1);
    // The new hub is built after the undo, so it starts from the changed run.
    if (mOwner) mOwner->Kill();
    if (mGame->mGadgetManager) mGame->mGadgetManager->Add(new TourneyMenu(mGame, true));
}
